// A whole walk decided by the real outcome emulation from a fixed seed, pinned: the steps, the hero's and the camera's
// places, the texts, the record and when each turn, sound and end came hash to one reviewed constant; and a resumed
// walk restores the side the emulation recorded.
#include "games/tomb/tests/tomb_fixture.h"
#include "minigame_framework/testing/game_trace.h"
#include "network/minigame_emulation.h"

namespace Sapper::test {
namespace {

using Base::MiniGames::test::GameTrace;
using Base::Network::MinigameEmulation;
using Base::Network::MinigameType;

std::shared_ptr<const Base::MiniGames::MiniGameDataContainer> TombData(int turns) {
    auto data = std::make_shared<Base::MiniGames::MiniGameDataContainer>();
    data->Type = MinigameType::RelicHunter;
    data->Turns = turns;
    return data;
}

GameTrace PlayWalk(uint32_t seed) {
    TombHarness h(seed);
    auto emulation = std::make_shared<MinigameEmulation>(TombData(5));
    h.turns->start = emulation->Start(0);
    h.turns->answer = [emulation](int position) {
        return emulation->DoTurn(position, MinigameEmulation::TrainingMode::Random);
    };
    GameTrace trace;
    h.TraceEvents(trace);
    h.Load();
    h.G().StartGame();
    for (int step = 0; step < 12 && h.G().gameState != GameState::Finished; ++step) {
        h.Advance(3.2f);
        trace.Line("step") << step << "state" << static_cast<int>(h.G().gameState) << "moves" << h.Moves() << "bonus"
                           << h.Bonus() << "hero" << h.HeroPart().currentPos << "cam" << h.Cam().Node().LocalPosition();
        if (h.G().gameState == GameState::Idle)
            h.TapTotem(h.TombPart().currentPos, step % 2);
    }
    trace.Line("end") << static_cast<int>(h.G().gameState) << "record";
    for (int slot : h.turns->current->state)
        trace << slot;
    return trace;
}

TEST(TombDeterminism, ASeededWalkPlaysAsPinned) {
    constexpr uint64_t kPinnedWalk = 0x3965b5c12f49e38d;
    // The walk reached its finished state and asked for its end.
    Base::MiniGames::test::PlayPinnedTwice([] { return PlayWalk(44); }, kPinnedWalk, {"end 8", "end game"});
}

TEST(TombDeterminism, AResumedWalkOpensTheSideTheEmulationRecorded) {
    for (int position : {0, 1}) {
        MinigameEmulation emulation(TombData(5));
        emulation.Start(0);
        // Win mode makes the tapped side the good one, so both sides can be tested without luck.
        auto record = emulation.DoTurn(position, MinigameEmulation::TrainingMode::Win);
        TombHarness h;
        h.Start(record->state);
        auto& chosen = position == 0 ? h.TombPart().leftTombs : h.TombPart().rightTombs;
        auto& other = position == 0 ? h.TombPart().rightTombs : h.TombPart().leftTombs;
        EXPECT_EQ(TombHarness::StateOf(chosen[0]), "Go_totem_sfgood_static") << position;
        EXPECT_EQ(TombHarness::StateOf(other[0]), "Closed") << position;
    }
}

} // namespace
} // namespace Sapper::test
