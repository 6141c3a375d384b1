#include <gtest/gtest.h>

#include <set>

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
        {"press PlayBtn", {}, ""},
        {"release PlayBtn", {}, ""},
        {"hold 100 200 1.5", {100.f, 200.f, 1.5f}, ""},
        {"swipe 1 2 3 4 0.5", {1.f, 2.f, 3.f, 4.f, 0.5f}, ""},
        {"key Escape", {}, ""},
        {"key Back 0.5", {0.5f}, ""},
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
        {"settings", {}, ""},
        {"quit", {}, ""},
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
        "hold 1 2",               // missing seconds
        "toggle T maybe",         // on/off only
        "key",                    // missing name
        "key Hyper",              // unknown key
        "key Enter soon",         // not a number
        "expect A colour == red", // unknown property
        "expect A text red",      // missing operator
        "expect A fill == full",  // fill compares with numbers
        "expect A visible == 1",  // visible takes no comparison
        "screenshot",             // missing file
        "settings now",           // takes nothing
    };
    for (const char* line : bad) {
        std::string why;
        EXPECT_FALSE(ScriptDriver::Parse(line, 7, why)) << line;
        EXPECT_FALSE(why.empty()) << line;
    }
}
