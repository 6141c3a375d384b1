// A recorded session written as a script and replayed by the driver applies every event in the frame it was
// recorded in; a press and release with nothing between them reads as one hold or key line.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "app/recording.h"
#include "app/script_driver.h"
#include "app/session_recorder.h"
#include "engine/app/application.h"

using engine::InputEvent;

namespace {

// What the engine applied, in a form that compares and prints.
std::vector<std::string> Timeline(const app::Recording& r) {
    std::vector<std::string> lines;
    // One line for each event with its frame and all its fields, so a failed comparison shows
    // which event moved or changed. The enums are cast because scoped enums do not print by
    // themselves.
    for (const auto& [frame, e] : r.events) {
        std::ostringstream s;
        s << frame << ": " << static_cast<int>(e.type) << " " << static_cast<int>(e.phase) << " #" << e.pointer << " ("
          << e.position.x << ", " << e.position.y << ") (" << e.wheel.x << ", " << e.wheel.y << ") key "
          << static_cast<int>(e.key) << " '" << e.text << "'";
        lines.push_back(s.str());
    }
    // The length is part of the comparison, so a replay that applies every event but stops early
    // still fails.
    lines.push_back("frames " + std::to_string(r.frames));
    return lines;
}

// The facts a recording needs besides its events. Both recorders get theirs from here, so the two
// recordings differ only in what their clients applied.
app::Recording Header(engine::Application& app) {
    return {.seed = 99, .size = app.Backend().Size(), .scene = "Title", .dt = app.FixedDt()};
}

} // namespace

TEST(Recording, ReplaysEveryEventInItsFrame) {
    // The session: input queued before given frames of a headless client with nothing loaded.
    std::map<int, std::function<void(engine::Input&)>> at = {
        {2,
         [](auto& in) {
             in.PointerMove({50, 50});
         }}, // a hover: left out
        {3,
         [](auto& in) {
             in.PointerDown({100, 200});
         }},
        {9,
         [](auto& in) {
             in.PointerUp({100, 200});
         }},
        {12,
         [](auto& in) {
             // Press and release fall in the same frame, and the replay must keep both in it and
             // in this order.
             in.PointerDown({10, 10});
             in.PointerUp({10, 10});
         }},
        {15, [](auto& in) { in.KeyDown(engine::Key::Enter); }},
        {16, [](auto& in) { in.KeyUp(engine::Key::Enter); }},
        {20, [](auto& in) { in.KeyDown(engine::Key::SelectAll); }},
        {30, [](auto& in) { in.KeyUp(engine::Key::SelectAll); }},
        {31,
         [](auto& in) {
             in.PointerDown({5, 5});
         }},
        {32,
         [](auto& in) {
             // Moves between a press and its release cannot be told by a hold line, so this drag
             // is written as single events. Both moves of the frame are kept, in order.
             in.PointerMove({6, 7});
             in.PointerMove({6.5f, 7.25f});
         }},
        {35,
         [](auto& in) {
             in.PointerMove({8, 9.123457f});
         }},
        {36,
         [](auto& in) {
             in.PointerUp({8, 9.123457f});
             // The blanks at both ends and the inner quotes must survive the script. The outer
             // quotes written around the text protect the blanks, and the inner ones stand
             // unescaped.
             in.Text(" а \"б\" ");
         }},
        {41,
         [](auto& in) {
             in.Wheel({0, -1.5f}, {300, 400});
             // A second pointer, number 2, which is cancelled one frame later instead of being
             // released.
             in.PointerDown({1, 1}, 2);
         }},
        {42, [](auto& in) { in.PointerCancel(2); }},
        {44, [](auto& in) { in.Paste("pasted"); }},
    };
    // The last input comes at frame 44, so nearly the whole run is idle and the script has to
    // carry that length too.
    constexpr int kFrames = 3000;
    app::Recording recorded;
    std::string script;
    {
        // The first client lives only in this block. The recording and the script are copied out
        // before it ends, so the replay starts with a new application.
        engine::Application client({.headless = true});
        // The recorder is made before the first frame, so its frame numbers start with the loop's.
        app::SessionRecorder recorder(client.GetWorld(), Header(client));
        engine::Input& input = engine::Input::Of(client.GetWorld());
        for (int f = 0; f < kFrames; ++f) {
            // Input is queued before the frame that is to apply it; queued after, it would land
            // one frame later.
            if (auto it = at.find(f); it != at.end())
                it->second(input);
            client.Frame();
        }
        recorded = recorder.Get();
        std::ostringstream out;
        app::WriteScript(recorded, out);
        script = out.str();
    }
    ASSERT_EQ(recorded.events.size(), 18u) << script; // every event but the hover
    EXPECT_NE(script.find("\nseed 99\nsize 1280x720\nscene Title\n"), std::string::npos) << script;
    // The written time is one frame shorter than the distance between press and release. From
    // frame 3 to 9 is six frames, written as 5/60 = 0.0833 s; Ctrl+A from 20 to 30 gives 9/60 =
    // 0.15 s; Enter, one frame apart, needs no time at all.
    EXPECT_NE(script.find("\nwait 0.05\nhold 100 200 0.0833\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nkey Enter\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nkey Ctrl+A 0.15\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nevent move 6.5 7.25\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nevent text \" а \"б\" \"\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nevent cancel 2\n"), std::string::npos) << script;
    EXPECT_EQ(script.substr(script.size() - 5), "dump\n");

    std::istringstream in(script);
    std::ostringstream transcript;
    // Output and errors go to one stream, so a failed assertion prints both in the order they
    // came.
    const auto loaded = app::ScriptDriver::Load(in, "recorded", transcript, transcript);
    ASSERT_TRUE(loaded) << transcript.str();
    EXPECT_EQ(loaded->seed, 99u);
    EXPECT_EQ(loaded->size, glm::ivec2(1280, 720));
    EXPECT_EQ(loaded->scene, "Title");
    engine::Application replay({.headless = true});
    // A second recorder listens to the replay, so what is compared is what the engine applied and
    // not what the script says.
    app::SessionRecorder again(replay.GetWorld(), Header(replay));
    app::ScriptDriver driver(replay, transcript, transcript);
    ASSERT_EQ(driver.Run(*loaded), app::ScriptDriver::kOk) << transcript.str();
    // Frames, order and values must all agree with the first run.
    EXPECT_EQ(Timeline(again.Get()), Timeline(recorded)) << script;
}
