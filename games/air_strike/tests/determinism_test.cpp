// One scripted game from a fixed seed, pinned: what the game decides and shows (bases, vehicles, score, rockets,
// turns, sounds) hashes to one reviewed constant, so any change of behaviour shows there.
#include "games/air_strike/tests/air_strike_fixture.h"
#include "minigame_framework/testing/game_trace.h"

namespace Exterminator::test {
namespace {

using Base::MiniGames::test::GameTrace;

/// Plays one game: start, wait for the arrival, shoot a vehicle, then keep pressing on base 0 until it falls,
/// answer the turn as won and wait for the end.
GameTrace PlayScriptedGame(uint32_t seed) {
    AirStrikeHarness h(seed);
    // Sound stays off until the first game of a process run has started; earlier tests may have done that.
    Game::isSoundEnabled = true;
    h.turns->AnswerEvery(Record({1, -1, -1}, true));
    GameTrace trace;
    h.TraceEvents(trace);
    auto snapshot = [&](const char* when) {
        trace.Line(when) << "frame" << h.world.GetTime().FrameCount() << "score" << Game::GetState().score;
        for (EnemyBase* b : h.Bases())
            trace << "base" << b->baseId << glm::vec2(b->Node().Position()) << b->health();
        for (EnemyVehicle* v : h.Vehicles())
            trace << v->GetSceneObject().Name() << glm::vec2(v->Node().Position()) << v->health;
        trace << "rockets" << h.Plane().RocketCount() << "plane" << glm::vec2(h.Plane().Node().Position());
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
    return trace;
}

TEST(AirStrikeDeterminism, ASeededGamePlaysAsPinned) {
    constexpr uint64_t kPinnedGame = 0x114adffb4d35c1cd;
    // Base 0 fell, its one turn was sent and won, and the game ended.
    const GameTrace first = Base::MiniGames::test::PlayPinnedTwice(
        [] { return PlayScriptedGame(4242); }, kPinnedGame, {"turn 0", "sound Fighter_MissionComplete", "end game"});

    // Another seed lays the ground out differently.
    const auto startLine = [](const GameTrace& t) {
        const size_t at = t.Text().find("start frame");
        return t.Text().substr(at, t.Text().find('\n', at) - at);
    };
    EXPECT_NE(startLine(first), startLine(PlayScriptedGame(99)));
}

} // namespace
} // namespace Exterminator::test
