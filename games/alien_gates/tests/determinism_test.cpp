// A whole fight from one seed: gates, aliens, their shots and the player's hits come out the same every run.
#include <cmath>
#include <functional>

#include "games/alien_gates/tests/alien_gates_fixture.h"

namespace quasoid::test {
namespace {

// The results compared between two runs. The hash covers the paths of the aliens, so fights that
// end with equal totals but moved differently still count as different.
struct Outcome {
    int kills = 0, damage = 0, aliens = 0, gates = 0;
    size_t hash = 0;
};

// Plays 2700 frames with the left trigger held throughout. The harness is local, so a second call
// starts from a new world and a newly configured gyroscope.
Outcome Fight(uint32_t seed) {
    AlienGatesHarness h(seed);
    h.LoadAndStart();
    h.Guns().OnShootingBtnDown(true);
    Outcome o;
    for (int frame = 0; frame < 60 * 45; ++frame) {
        // Aim at the first live alien, as a player would, then step.
        engine::Camera* cam = engine::Camera::Main();
        for (Alien* a : h.Aliens()) {
            if (a->state == Alien::State::MoveToPoint || a->state == Alien::State::Attack) {
                const glm::vec3 d = glm::normalize(a->Node().Position() - cam->Node().Position());
                // Yaw is measured from +z towards +x, and asin needs the unit length of d: a
                // direction of (1, 0, 0) gives a yaw of 90 degrees and a pitch of 0.
                engine::Gyroscope::Instance().SetDesktopAngles(glm::degrees(std::atan2(d.x, d.z)),
                                                               glm::degrees(std::asin(d.y)));
                break;
            }
        }
        h.world.StepFrame();
        if (frame % 60 == 0)
            for (Alien* a : h.Aliens()) {
                const glm::vec3 p = a->Node().Position();
                // Multiplying by 31 makes the order of the aliens count as well. Positions enter
                // in tenths: an x of 12.34 becomes 123.
                o.hash = o.hash * 31 + std::hash<int>()(static_cast<int>(p.x * 10.f) ^ static_cast<int>(p.z * 10.f));
            }
    }
    o.kills = h.TheGame().player->enemyFrag;
    o.damage = h.TheGame().player->damage;
    o.aliens = static_cast<int>(h.Aliens().size());
    o.gates = static_cast<int>(h.Gates().size());
    return o;
}

TEST(AlienGatesDeterminism, TheSameSeedFightsTheSameFight) {
    const Outcome a = Fight(99);
    const Outcome b = Fight(99);
    EXPECT_EQ(a.kills, b.kills);
    EXPECT_EQ(a.damage, b.damage);
    EXPECT_EQ(a.aliens, b.aliens);
    EXPECT_EQ(a.gates, b.gates);
    EXPECT_EQ(a.hash, b.hash);
    // Two fights in which nothing happened would also be equal, so at least one kill is required.
    EXPECT_GT(a.kills, 0) << "an aimed fight downs aliens";
}

} // namespace
} // namespace quasoid::test
