// A whole aimed fight from a fixed seed, pinned: the gates, the aliens' states and places, the player's kills and
// damage and when each sound, turn and end came hash to one reviewed constant, so any change of behaviour shows there.
#include <cmath>

#include <glm/common.hpp>

#include "games/alien_gates/tests/alien_gates_fixture.h"
#include "minigame_framework/testing/game_trace.h"

namespace quasoid::test {
namespace {

using Base::MiniGames::test::GameTrace;

GameTrace Fight(uint32_t seed) {
    AlienGatesHarness h(seed);
    GameTrace trace;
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
    trace.Line("end kills") << h.TheGame().player->enemyFrag;
    return trace;
}

TEST(AlienGatesDeterminism, ASeededFightPlaysAsPinned) {
    constexpr uint64_t kPinnedFight = 0xa4da7d79b5661874;
    const GameTrace first = Base::MiniGames::test::PlayPinnedTwice([] { return Fight(99); }, kPinnedFight);
    EXPECT_EQ(first.Count("end kills 0"), 0) << "an aimed fight downs aliens\n" << first.Text();
}

} // namespace
} // namespace quasoid::test
