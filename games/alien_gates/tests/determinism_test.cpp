// A whole aimed fight from a fixed seed, pinned: the gates, the aliens' states and places, the player's kills and
// damage and when each sound, turn and end came hash to one reviewed constant, so any change of behaviour shows there.
#include <cmath>

#include <glm/common.hpp>

#include "games/alien_gates/tests/alien_gates_fixture.h"
#include "minigame_framework/testing/game_trace.h"

namespace quasoid::test {
namespace {

using Base::MiniGames::test::GameTrace;
using Base::MiniGames::test::MatchesPin;

constexpr uint64_t kPinnedFight = 0xb9f12a4adc1caee8;

struct Fought {
    GameTrace trace;
    int kills = 0;
};

Fought Fight(uint32_t seed) {
    AlienGatesHarness h(seed);
    Fought fought;
    GameTrace& trace = fought.trace;
    h.TraceEvents(trace);
    h.LoadAndStart();
    h.Guns().OnShootingBtnDown(true);
    for (int frame = 0; frame < 60 * 45; ++frame) {
        // Aim at the first live alien, as a player would, then step.
        engine::Camera* cam = engine::Camera::Main();
        for (Alien* a : h.Aliens()) {
            if (a->state == Alien::State::MoveToPoint || a->state == Alien::State::Attack) {
                const glm::vec3 d = glm::normalize(a->Node().Position() - cam->Node().Position());
                engine::Gyroscope::Instance().SetDesktopAngles(glm::degrees(std::atan2(d.x, d.z)),
                                                               glm::degrees(std::asin(d.y)));
                break;
            }
        }
        h.world.StepFrame();
        if (frame % 60 != 0)
            continue;
        trace.Line("second") << frame / 60 << "kills" << h.TheGame().player->enemyFrag << "damage"
                             << h.TheGame().player->damage;
        // Whole units here: the view reaches a thousand of them, and 45 s of flight would carry an arm64 build's
        // fused multiply-adds past a finer grid.
        for (Gate* g : h.Gates())
            trace << "gate" << static_cast<int>(g->state) << glm::round(g->Node().Position());
        for (Alien* a : h.Aliens())
            trace << "alien" << static_cast<int>(a->state) << glm::round(a->Node().Position());
    }
    fought.kills = h.TheGame().player->enemyFrag;
    return fought;
}

TEST(AlienGatesDeterminism, ASeededFightPlaysAsPinned) {
    const Fought first = Fight(99);
    EXPECT_TRUE(MatchesPin(first.trace, kPinnedFight));
    EXPECT_GT(first.kills, 0) << "an aimed fight downs aliens";
    // A second fight in the same process plays the same: nothing of the first outlives its scene.
    EXPECT_EQ(Fight(99).trace.Text(), first.trace.Text());
}

} // namespace
} // namespace quasoid::test
