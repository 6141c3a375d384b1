#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/script_driver.h"
#include "app/script_verbs.h"

using app::ScriptDriver;

TEST(ScriptParse, EveryCommandWithItsArguments) {
    struct Case {
        const char* line;
        std::vector<float> numbers;
        std::string rest;
    };
    const Case cases[] = {
        {"wait 2.5", {2.5f}, ""},
        {"wait-until LoginWindow visible", {}, ""},
        {"wait-until LoginWindow gone 3", {3.f}, ""},
        {"tap GamesWindow/GamesListItem[1]", {}, ""},
        {"tap totem_r[4] if-visible", {}, ""},
        {"press PlayBtn", {}, ""},
        {"release PlayBtn", {}, ""},
        {"hold 100 200 1.5", {100.f, 200.f, 1.5f}, ""},
        {"swipe 1 2 3 4 0.5", {1.f, 2.f, 3.f, 4.f, 0.5f}, ""},
        {"key Escape", {}, ""},
        {"key Back 0.5", {0.5f}, ""},
        {"gyro -30 12.5", {-30.f, 12.5f}, ""},
        {"gyro Alien 7", {7.f}, ""},
        {"gyro Alien", {}, ""},
        {"aim-by-mouse Alien btn_blue", {}, ""},
        {"aim-by-mouse Alien PanelFinal//btn_blue 90", {90.f}, ""},
        {"type LoginInput  +7 900 123   ", {}, "+7 900 123"},
        {"type LoginInput", {}, ""},
        {"type NameInput \"  padded \"", {}, "  padded "},
        {"toggle RememberToggle off", {}, ""},
        {"slide MusicSlider 0.25", {0.25f}, ""},
        {"expect TitleText text == Привет, мир", {}, "Привет, мир"},
        {"expect TitleText text ~ мир", {}, "мир"},
        {"expect TitleText text ==", {}, ""},
        {"expect ExperienceImage fill >= 0.5", {}, "0.5"},
        {"expect LoginWindow hidden", {}, ""},
        {"dump", {}, ""},
        {"dump Canvas", {}, ""},
        {"screenshot out/shot one.png", {}, "out/shot one.png"},
        {"check-layout", {}, ""},
        {"summary result air strike", {}, "air strike"},
        {"summary text PlayerPanel/BonusText balance before", {}, "balance before"},
        {"settings", {}, ""},
        {"quit", {}, ""},
        {"event down 10 20.5", {10.f, 20.5f}, ""},
        {"event move 1 2 3", {1.f, 2.f}, ""},
        {"event cancel", {}, ""},
        {"event wheel 0 -1 300 400", {0.f, -1.f, 300.f, 400.f}, ""},
        {"event key-up Back", {}, ""},
        {"event text \" a \"", {}, " a "},
        {"seed 4294967295", {}, ""},
        {"size 720x1280", {}, ""},
        {"scene UiGallery", {}, "UiGallery"},
    };
    std::set<std::string_view> covered;
    for (const Case& c : cases) {
        std::string why;
        auto cmd = ScriptDriver::Parse(c.line, 1, why);
        ASSERT_TRUE(cmd) << c.line << ": " << why;
        EXPECT_EQ(cmd->numbers, c.numbers) << c.line;
        EXPECT_EQ(cmd->rest, c.rest) << c.line;
        covered.insert(cmd->verb->name);
    }
    for (const app::Verb& v : app::Verbs())
        EXPECT_TRUE(covered.count(v.name)) << "no case for the verb " << v.name;
}

TEST(ScriptParse, MalformedLinesSayWhy) {
    const char* bad[] = {
        "jump 3",                 // unknown command
        "wait",                   // missing time
        "wait soon",              // not a number
        "wait -1",                // negative
        "wait-until A shown",     // bad state
        "tap",                    // missing path
        "tap a///b",              // bad path
        "tap A sometimes",        // only if-visible
        "aim-by-mouse Alien",     // missing the end to wait for
        "aim-by-mouse Alien a//", // bad path
        "hold 1 2",               // missing seconds
        "toggle T maybe",         // on/off only
        "key",                    // missing name
        "key Hyper",              // unknown key
        "key Enter soon",         // not a number
        "gyro 30",                // angles come in pairs
        "gyro Alien soon",        // not a number
        "gyro",                   // missing angles or path
        "expect A colour == red", // unknown property
        "expect A text red",      // missing operator
        "expect A fill == full",  // fill compares with numbers
        "expect A visible == 1",  // visible takes no comparison
        "screenshot",             // missing file
        "settings now",           // takes nothing
        "event jump 1 2",         // unknown event
        "event down 1",           // missing y
        "event up 1 2 64",        // pointer ids stop at 63
        "event key-down Hyper",   // unknown key
        "event text",             // missing text
        "seed -1",                // whole numbers only
        "seed 4294967296",        // 32 bits
        "size 10x10",             // too small
        "scene",                  // missing name
        "summary",                // what to note
        "summary score points",   // result or text
        "summary result",         // missing label
        "summary text BonusText", // missing label
    };
    for (const char* line : bad) {
        std::string why;
        EXPECT_FALSE(ScriptDriver::Parse(line, 7, why)) << line;
        EXPECT_FALSE(why.empty()) << line;
    }
}

TEST(ScriptLoad, HeaderLinesSetUpTheRunAndComeFirst) {
    std::istringstream good("# recorded\nseed 5\nsize 720x1280\nwait 1\n");
    std::ostringstream out, err;
    auto script = ScriptDriver::Load(good, "s", out, err);
    ASSERT_TRUE(script) << out.str();
    EXPECT_EQ(script->seed, 5u);
    EXPECT_EQ(script->size, glm::ivec2(720, 1280));
    EXPECT_EQ(script->commands.size(), 3u);

    std::istringstream late("wait 1\nseed 5\nfly\n");
    EXPECT_FALSE(ScriptDriver::Load(late, "s", out, err));
    EXPECT_NE(out.str().find("s:2: seed belongs to the header"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("s:3: unknown command 'fly'"), std::string::npos) << err.str(); // every bad line
}

// A script saved with CRLF line ends reads as the same script: the CR before the line end is blank space, not the
// last character of the last word (a path "GestBtn\r" finds nothing; a number "4\r" does not read).
TEST(ScriptLoad, CarriageReturnsBeforeLineEndsAreBlank) {
    const std::string lf = "tap GestBtn\nwait-until GamesWindow visible 4\nwait 2\n";
    std::string crlf;
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::istringstream lfIn(lf), crlfIn(crlf);
    std::ostringstream out, err;
    auto expected = ScriptDriver::Load(lfIn, "lf", out, err);
    auto script = ScriptDriver::Load(crlfIn, "crlf", out, err);
    ASSERT_TRUE(expected && script) << out.str();
    ASSERT_EQ(script->commands.size(), expected->commands.size());
    for (size_t i = 0; i < script->commands.size(); ++i) {
        EXPECT_EQ(script->commands[i].args, expected->commands[i].args) << expected->commands[i].source;
        EXPECT_EQ(script->commands[i].numbers, expected->commands[i].numbers) << expected->commands[i].source;
    }
    // A CR inside a line separates words as a space does.
    std::string why;
    auto tap = ScriptDriver::Parse("tap\rGestBtn", 1, why);
    ASSERT_TRUE(tap) << why;
    EXPECT_EQ(tap->args, std::vector<std::string>{"GestBtn"});
}
