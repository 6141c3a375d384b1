// A whole scripted game, played twice from the same seed, must come out the same to the last figure.
#include <sstream>

#include "games/air_strike/tests/air_strike_fixture.h"

namespace Exterminator::test {
namespace {

/// Plays one game: start, wait for the arrival, shoot a vehicle, then keep pressing on base 0 until it falls,
/// answer the turn as won and wait for the end. Returns a transcript of everything that can differ.
std::string PlayScriptedGame(uint32_t seed) {
    AirStrikeHarness h(seed);
    // Sound stays off until the first game of a process run has started; earlier tests may have done that.
    Game::isSoundEnabled = true;
    h.turns->AnswerEvery(Record({1, -1, -1}, true));
    std::ostringstream out;
    out.precision(6);
    auto snapshot = [&](const char* when) {
        out << when << " frame " << h.world.GetTime().FrameCount() << " score " << Game::GetState().score;
        for (EnemyBase* b : h.Bases())
            out << " base" << b->baseId << "@" << b->Node().Position().x << "," << b->Node().Position().y << "="
                << b->health();
        for (EnemyVehicle* v : h.Vehicles())
            out << " " << v->GetSceneObject().Name() << "@" << v->Node().Position().x << "," << v->Node().Position().y
                << "=" << v->health;
        out << " rockets " << h.Plane().RocketCount() << "\n";
    };

    h.LoadAndStart();
    snapshot("start");
    h.Advance(21.f);
    snapshot("arrival");
    if (auto vs = h.Vehicles(); !vs.empty()) {
        EnemyVehicle* v = vs.back();
        h.Hold(h.ScreenOf(v->Node().Position()), 31);
        h.Advance(0.8f);
    }
    for (int attempt = 0; attempt < 12 && !Game::GetInstance()->isBaseDestroyed; ++attempt) {
        EnemyBase* b = h.BaseWithId(0);
        if (!b)
            break;
        h.Hold(h.ScreenOf(b->Node().Position()), 31);
        h.Advance(0.6f);
        snapshot("shot");
    }
    h.Advance(8.f);
    snapshot("end");
    out << "turns";
    for (int t : h.turns->turns)
        out << " " << t;
    out << "\nend games " << h.turns->endGames << "\nsounds";
    for (const auto& s : h.sounds->played)
        out << " " << s;
    out << "\n";
    return out.str();
}

TEST(AirStrikeDeterminism, TheSameSeedPlaysTheSameGame) {
    const std::string first = PlayScriptedGame(4242);
    const std::string second = PlayScriptedGame(4242);
    EXPECT_EQ(first, second);
    // The game itself went as scripted: base 0 fell, the one turn was sent and the game ended.
    EXPECT_NE(first.find("turns 0\n"), std::string::npos) << first;
    EXPECT_NE(first.find("end games 1"), std::string::npos) << first;
    EXPECT_NE(first.find("Fighter_MissionComplete"), std::string::npos);

    // Another seed lays the ground out differently.
    EXPECT_NE(first.substr(0, first.find('\n')), PlayScriptedGame(99).substr(0, first.find('\n')));
}

} // namespace
} // namespace Exterminator::test
