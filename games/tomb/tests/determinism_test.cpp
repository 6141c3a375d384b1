// A whole walk decided by the real outcome emulation, played twice from the same seed, must come out the same to
// the last figure; and a resumed walk restores the side the emulation recorded.
#include <sstream>

#include "games/tomb/tests/tomb_fixture.h"
#include "network/minigame_emulation.h"

namespace Sapper::test {
namespace {

using Base::Network::MinigameEmulation;
using Base::Network::MinigameType;

std::shared_ptr<const Base::MiniGames::MiniGameDataContainer> TombData(int turns) {
    auto data = std::make_shared<Base::MiniGames::MiniGameDataContainer>();
    data->Type = MinigameType::RelicHunter;
    data->Turns = turns;
    return data;
}

// Plays one walk and returns it as text, so that two runs can be compared as strings. The seed
// goes to the harness's world alone, and the world and the emulation are built anew on each call.
std::string PlayWalk(uint32_t seed) {
    TombHarness h(seed);
    auto emulation = std::make_shared<MinigameEmulation>(TombData(5));
    h.turns->start = emulation->Start(0);
    // The lambda shares ownership of the emulation, which keeps its progress from one turn to the
    // next.
    h.turns->answer = [emulation](int position) {
        return emulation->DoTurn(position, MinigameEmulation::TrainingMode::Random);
    };
    // Load and StartGame are called separately because TombHarness::Start would replace the
    // emulation's start record with a new one.
    h.Load();
    h.G().StartGame();
    std::ostringstream out;
    out.precision(6);
    // Twelve rounds are more than the fly-in and five steps need; the bound stops a walk that
    // never finishes.
    for (int step = 0; step < 12 && h.G().gameState != GameState::Finished; ++step) {
        h.Advance(3.2f);
        const glm::vec3 hero = h.HeroPart().currentPos, cam = h.Cam().Node().LocalPosition();
        out << "frame " << h.world.GetTime().FrameCount() << " state " << static_cast<int>(h.G().gameState) << " moves "
            << h.Moves() << " hero " << hero.x << "," << hero.y << " cam " << cam.x << "," << cam.y << " sounds "
            << h.sounds->played.size() << "\n";
        // The side follows the round number: round 0 taps left, round 1 right. A round that finds
        // the game still animating taps nothing.
        if (h.G().gameState == GameState::Idle)
            h.TapTotem(h.TombPart().currentPos, step % 2);
    }
    out << "end " << static_cast<int>(h.G().gameState) << " turns " << h.turns->turns.size() << " endGames "
        << h.turns->endGames << " state " << ::testing::PrintToString(h.turns->start->state) << "\n";
    return out.str();
}

TEST(TombDeterminism, AWholeWalkPlaysTheSameFromTheSameSeed) {
    const std::string first = PlayWalk(2024);
    EXPECT_EQ(first, PlayWalk(2024));
    // The 8 is the number of the final game state, written after the loop.
    EXPECT_NE(first.find("end 8"), std::string::npos) << first;
    EXPECT_NE(first.find("endGames 1"), std::string::npos) << first;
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
