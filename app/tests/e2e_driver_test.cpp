// The script driver end to end: its verbs, failures and exit codes, summaries, recording and --help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "end_to_end_fixture.h"

// One script walks the gallery, and its lines build on each other: the status text checked after
// PlayBtn holds the name and the toggle state set before it, and the progress fill follows the
// slider. Moving a line can break a later check.
TEST_F(EndToEnd, TapsTypesChecksDumpsAndScreenshots) {
    const fs::path shot = dir / "gallery.png";
    const Outcome r = Exec(R"(wait 0.5
type NameInput Иван
type PasswordInput secret
expect PasswordInput text == ******
toggle RememberToggle off
slide VolumeSlider 0.8
expect ProgressImage fill == 0.8
expect VolumeSlider value > 0.79
tap PlayBtn
expect StatusText text ~ Игрок: Иван | запомнить: нет
# Keys as a window delivers them: Back ends the edit as Escape does, so the second Backspace goes nowhere.
type NameInput Иван
key Backspace
key Back
key Backspace 0.2
expect NameInput text == Ива
tap BusyBtn
wait 1
expect WaitingPanel visible
tap WaitingPanel/Background
expect WaitingPanel hidden
expect GamesList value == 1
swipe 1000 300 1000 600 0.3
expect GamesList value < 1
expect GamesList/Viewport/Content/GamesListItem[3]/NameText text == Врата пришельцев
expect Gallery//GamesListItem[3]//NameText text == Врата пришельцев
dump Gallery/Panel
settings
screenshot )" + shot.string() + R"(
quit
expect NeverReached visible
)",
                           "--scene UiGallery --verbose");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("> tap PlayBtn"), std::string::npos);
    // One letter is gone from the typed name, not two. The letters are Cyrillic and take two bytes
    // each in UTF-8, so this also shows that Backspace removes a whole character.
    EXPECT_NE(r.out.find("  NameInput text=\"Ива\" interactable"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("PasswordInput text=\"******\""), std::string::npos);
    EXPECT_EQ(r.out.find("secret"), std::string::npos); // a password never reaches the transcript
    EXPECT_NE(r.out.find("ProgressImage fill=0.8"), std::string::npos);
    EXPECT_NE(r.out.find("settings ("), std::string::npos);
    EXPECT_EQ(r.out.find("NeverReached"), std::string::npos); // quit stops the script
    ASSERT_TRUE(fs::exists(shot));
    // Only guards against an empty or cut-off image; the picture itself is not compared.
    EXPECT_GT(fs::file_size(shot), 1000u);
}

TEST_F(EndToEnd, FailedExpectationsAndTimeoutsExitNonZeroWithTheReason) {
    struct Case {
        const char* script;
        int code;
        const char* reason;
    };
    // Covers a comparison that fails, a wait that runs out, a target that does not exist and a
    // word that is no command. The first three are failures of a well-formed script and give 1;
    // the last is a malformed script and gives 2.
    const Case cases[] = {
        {"wait-until Subtitle visible\nexpect Canvas/Title text == Something else\nwait 1\n", 1,
         "script.txt:2: expect Canvas/Title text == Something else: text is \"Bonus Arcade\""},
        {"wait-until NoSuchThing visible 0.5\n", 1, "timed out after 0.5 s"},
        {"tap NoSuchButton\n", 1, "no active object matches 'NoSuchButton'"},
        {"wait 1\nfly away\n", 2, "script.txt:2: unknown command 'fly'"},
    };
    for (const Case& c : cases) {
        const Outcome r = Exec(std::string(c.script), "--scene Title");
        EXPECT_EQ(r.code, c.code) << c.script << r.out;
        // The reason has to appear in both streams, so that the transcript and the error output
        // can each be read alone.
        EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

// A report (a script with a summary) keeps the client's log lines off stderr, unless --verbose asks for them.
TEST_F(EndToEnd, AReportShowsTheClientsLogLinesOnlyWhenVerbose) {
    const std::string report = "wait-until Subtitle visible\nscreenshot shot.png\nsummary text Canvas/Title title\n";
    const Outcome quiet = Exec(report, "--scene Title");
    const Outcome verbose = Exec(report, "--scene Title --verbose");
    const Outcome plain = Exec("wait-until Subtitle visible\nscreenshot shot.png\n", "--scene Title");
    EXPECT_EQ(quiet.code, 0) << quiet.out;
    EXPECT_NE(quiet.out.find("title: Bonus Arcade"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.err.find("Screenshot written"), std::string::npos) << quiet.err;
    EXPECT_NE(verbose.err.find("Screenshot written"), std::string::npos) << verbose.err;
    EXPECT_NE(plain.err.find("Screenshot written"), std::string::npos) << "a script without a summary logs as before";
}

// A row scrolled out of its list's viewport, or a point off the screen, is not tapped through whatever covers it.
TEST_F(EndToEnd, ATapOutsideTheVisibleAreaFailsWithTheReason) {
    const Outcome shown = Exec("wait 0.5\ntap GamesList/Viewport/Content/GamesListItem[0]\n", "--scene UiGallery");
    EXPECT_EQ(shown.code, 0) << shown.out;
    for (const char* verb : {"tap", "press"}) {
        const Outcome hidden = Exec("wait 0.5\n" + std::string(verb) + " GamesList/Viewport/Content/GamesListItem[5]\n",
                                    "--scene UiGallery");
        EXPECT_EQ(hidden.code, 1) << hidden.out;
        EXPECT_NE(hidden.out.find("'GamesListItem' is outside the visible area"), std::string::npos) << hidden.out;
    }
}

// A script that notes a summary ends with it: the notes, then that every step passed or the step that failed.
TEST_F(EndToEnd, SummaryNamesTheFailedStepOrThatAllPassed) {
    const std::string notes = "wait-until Subtitle visible\nsummary text Canvas/Title title\n";
    // The script's file name matters here: the closing line names the run after it, so walk.txt
    // gives "walk finished".
    const Outcome passed = Exec(notes + "wait 0.1\n", "--scene Title", BA_APP_EXE, "walk.txt");
    EXPECT_EQ(passed.code, 0) << passed.out << passed.err;
    // Searched as one string, so the heading, the note and the verdict must follow each other
    // directly.
    EXPECT_NE(passed.out.find("summary:\n  title: Bonus Arcade\nwalk finished: all steps passed\n"), std::string::npos)
        << passed.out;
    EXPECT_EQ(passed.out.find("> "), std::string::npos) << "the trace needs --verbose\n" << passed.out;

    const Outcome failed = Exec(notes + "# a comment line\nexpect Subtitle hidden\nwait 1\n", "--scene Title --verbose",
                                BA_APP_EXE, "walk.txt");
    EXPECT_EQ(failed.code, 1) << failed.out << failed.err;
    EXPECT_NE(failed.out.find("> summary text Canvas/Title title\n"), std::string::npos) << failed.out;
    // The note taken before the failure must still be printed, directly above the step that
    // stopped the script.
    EXPECT_NE(failed.out.find("  title: Bonus Arcade\nwalk stopped at step 3 of 4 (line 4): expect Subtitle hidden\n"),
              std::string::npos)
        << failed.out;
}

// A session recorded in a window replays headless to the same end state (the same dump). The window is a real SDL
// window on a virtual X server, driven by a script while the client records the input the engine applied.
TEST_F(EndToEnd, WindowSessionRecordedReplaysHeadlessToTheSameEndState) {
    const fs::path drive = dir / "drive.txt", recording = dir / "recording.txt";
    std::ofstream(drive) << R"(wait-until LoginWindow visible 10
type LoginInput 79001234567
key Left
key Backspace 0.1
tap OfflinePressed
wait-until TutorialPanel visible 5
tap TutorialPromptClickedPanel
wait-until TutorialPanel hidden 2
tap GamesListItem[1]/ItemClicked
wait-until GameRatesWindow visible 5
wait-until TutorialPanel visible 2
tap TutorialPromptClickedPanel
swipe 900 500 600 480 0.2
key Escape 0.25
wait 0.5
)";
    // Seed 11 differs from the one Exec passes, so the replay can only use it by taking it from
    // the recording.
    const std::string window = InWindow("") + " --seed 11 --prefs-dir " + Quote(dir / "window-prefs") + " --script " +
                               Quote(drive) + " --record " + Quote(recording) + " >" + Quote(dir / "window.txt") +
                               " 2>" + Quote(dir / "window-err.txt");
    // An assertion and not an expectation, because without a finished window run there is no
    // recording to replay.
    ASSERT_EQ(std::system(window.c_str()), 0) << Read(dir / "window.txt") << Read(dir / "window-err.txt");
    const std::string windowLog = Read(dir / "window-err.txt");
    // A client that fell back to headless would still record and replay alike, and the test would
    // pass without a window having taken part.
    ASSERT_EQ(windowLog.find("running headless"), std::string::npos) << windowLog;
    const std::string script = Read(recording);
    EXPECT_NE(script.find("\nseed 11\nsize 1280x720\n"), std::string::npos) << script;
    // Looks for one line of each sort: a pointer press written as a hold, the moves of the swipe
    // as single events, and a key with the time it was held.
    EXPECT_NE(script.find("\nhold "), std::string::npos) << script;
    EXPECT_NE(script.find("\nevent move "), std::string::npos) << script;
    EXPECT_NE(script.find("\nkey Escape 0.25\n"), std::string::npos) << script;

    const Outcome replay = Exec(script, "--verbose"); // the header's seed replaces --seed 7
    EXPECT_EQ(replay.code, 0) << replay.out << replay.err;
    // Cuts the output from the last dump to its end, so earlier lines that may differ between the
    // two runs are left out.
    auto endState = [](const std::string& out) {
        const size_t at = out.rfind("> dump\n");
        return at == std::string::npos ? std::string("<no dump>") : out.substr(at);
    };
    // Two outputs without any dump would also be equal here; the check for the closed rates window
    // below fails in that case.
    EXPECT_EQ(endState(replay.out), endState(Read(dir / "window.txt")));
    // The recorded Escape closed the rates window in the window and does so again in the replay.
    EXPECT_NE(endState(replay.out).find("\n    GameRatesWindow [inactive]\n"), std::string::npos) << replay.out;
}

// The help of both programs: the client's names the scenes --scene takes, the server's its options.
TEST_F(EndToEnd, HelpNamesTheScenesAndTheServerOptions) {
    const std::string client =
        "cd " + Quote(dir) + " && " BA_LAUNCHER + Quote(BA_APP_EXE) + " --help >" + Quote(dir / "out.txt");
    // Asking for help must count as success, so the exit code is checked before the text is read.
    ASSERT_EQ(std::system(client.c_str()), 0);
    const std::string help = Read(dir / "out.txt");
    for (const char* scene : {"Loading", "Start", "Fighter", "Penalty", "RelicHunter", "AlienInvasion"})
        EXPECT_NE(help.find(scene), std::string::npos) << scene << "\n" << help;
    const std::string server = BA_LAUNCHER + Quote(BA_SERVER_EXE) + " --help >" + Quote(dir / "server.txt");
    ASSERT_EQ(std::system(server.c_str()), 0);
    EXPECT_NE(Read(dir / "server.txt").find("--port N"), std::string::npos) << Read(dir / "server.txt");
}
