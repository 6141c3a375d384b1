// A game's scene loaded in a hand-stepped world with the fake doors plugged in: the base of each game's test
// fixture, which adds the game's own helpers on top.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/testing/test_world.h"
#include "minigame_framework/testing/fake_doors.h"
#include "minigame_framework/testing/game_trace.h"

namespace Base::MiniGames::test {

/// `GameT` is the game's root component: it has the `turnService` and `soundOutput` doors.
template <class GameT> class GameHarness {
public:
    explicit GameHarness(uint32_t seed) : world(seed) {}

    engine::test::TestWorld world;
    /// Read when the scene is built, so a test may swap them for fresh ones before each load.
    std::shared_ptr<FakeTurns> turns = std::make_shared<FakeTurns>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();

    void Advance(float seconds) { world.Advance(seconds); }
    /// Log lines so far that contain `fragment`.
    int LogCount(const std::string& fragment) const {
        int n = 0;
        for (const auto& line : world.log.Lines())
            n += line.text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    /// From now on every sound the game plays, turn it sends and end it asks for goes into `trace` in the frame it
    /// comes, so the trace also shows when. The game must keep these doors to its end: the trace follows what they
    /// have recorded.
    void TraceEvents(GameTrace& trace) {
        // The world walks a copy of its systems each frame, so what has been written down lives outside the lambda.
        struct Seen {
            std::size_t sounds = 0, turns = 0;
            int ends = 0, exits = 0;
        };
        world.AddSystem(engine::Phase::Draw, [this, &trace, seen = std::make_shared<Seen>()](float) {
            const auto at = [&]() -> GameTrace& { return trace.Line("frame") << world.GetTime().FrameCount(); };
            for (; seen->sounds < sounds->played.size(); ++seen->sounds)
                at() << "sound" << sounds->played[seen->sounds];
            for (; seen->turns < turns->turns.size(); ++seen->turns)
                at() << "turn" << turns->turns[seen->turns];
            for (; seen->ends < turns->endGames; ++seen->ends)
                at() << "end game";
            for (; seen->exits < turns->backToMenu; ++seen->exits)
                at() << "back to menu";
        });
    }

protected:
    using Builder = std::function<GameT&(engine::Scene&)>;

    /// Registers `scene` once for this world (`build` makes the game, `configure` sets it up further before the
    /// scene's first frame), loads it and runs that frame, so every Start has run.
    void LoadScene(const std::string& scene, Builder build, std::function<void(GameT&)> configure = {}) {
        if (!world.Scenes().IsRegistered(scene)) {
            world.Scenes().Register(scene, [this, build = std::move(build), configure](engine::Scene& s) {
                GameT& game = build(s);
                game.turnService = turns;
                game.soundOutput = sounds;
                if (configure)
                    configure(game);
            });
        }
        auto op = world.Scenes().LoadSceneAsync(scene);
        for (int i = 0; i < 10 && !op->IsDone(); ++i)
            world.StepFrame();
        ASSERT_TRUE(op->IsDone()) << scene;
        world.StepFrame();
        ASSERT_NE(world.template FindObjectOfType<GameT>(), nullptr) << scene;
    }
};

} // namespace Base::MiniGames::test
