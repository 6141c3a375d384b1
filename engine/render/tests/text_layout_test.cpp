#include <gtest/gtest.h>

#include "engine/render/fonts.h"
#include "engine/render/text_layout.h"

using namespace engine;

namespace {
std::vector<std::string> LinesOf(const TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.Lines())
        out.push_back(l.Text().substr(line.offset, line.length));
    return out;
}
} // namespace

TEST(Fonts, DejaVuIsThereAndCoversCyrillic) {
    ASSERT_TRUE(Fonts::Available());
    EXPECT_TRUE(Fonts::ProvidesGlyphs("Гость Игрок ёЁ — 123"));
    EXPECT_GT(Fonts::Measure("Привет", 24, FontFace::Regular), Fonts::Measure("Привет", 12, FontFace::Regular));
    EXPECT_GT(Fonts::Measure("Wide", 20, FontFace::Bold), Fonts::Measure("Wide", 20, FontFace::Regular));
    EXPECT_GT(Fonts::LineHeight(24, FontFace::Regular), 24);
}

// Titles and buttons ask for the display face: a font of its own (scripts/setup installs it) that draws Cyrillic.
TEST(Fonts, DisplayFaceIsItsOwnFontWithCyrillic) {
    ASSERT_NE(Fonts::Get(24, FontFace::Display), nullptr);
    EXPECT_NE(Fonts::Get(24, FontFace::Display), Fonts::Get(24, FontFace::Bold));
    EXPECT_NE(Fonts::Measure("Билет куплен!", 24, FontFace::Display),
              Fonts::Measure("Билет куплен!", 24, FontFace::Bold));
    EXPECT_GT(Fonts::Measure("Ж", 24, FontFace::Display), 0.8f * Fonts::Measure("Ж", 24, FontFace::Bold))
        << "a missing glyph would draw as a narrow box";
    EXPECT_EQ(FaceOf(true, true), FontFace::Display);
    EXPECT_EQ(FaceOf(true), FontFace::Bold);
}

// The cache keeps a slot for every size and face; after a shutdown each slot must be asked for again, not handed
// back closed.
TEST(Fonts, OpenAgainAfterShutdown) {
    ASSERT_NE(Fonts::Get(31, FontFace::Bold), nullptr);
    const float wide = Fonts::Measure("Wide", 31, FontFace::Bold);
    Fonts::Shutdown();
    EXPECT_NE(Fonts::Get(31, FontFace::Bold), nullptr);
    EXPECT_EQ(Fonts::Measure("Wide", 31, FontFace::Bold), wide);
}

TEST(TextLayout, WrapsAtSpacesHardBreaksAndInsideOverlongWords) {
    TextLayout layout;
    const int px = 20;
    const float twoWords = Fonts::Measure("ab cd", px, FontFace::Regular);
    layout.Update("ab cd ab cd", px, FontFace::Regular, twoWords + 2.f);
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"ab cd", "ab cd"}));
    for (const auto& l : layout.Lines())
        EXPECT_LE(l.width, twoWords + 2.f);

    layout.Update("first\nsecond", px, FontFace::Regular, 0.f);
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"first", "second"}));
    layout.Update("a\n\nb", px, FontFace::Regular, 0.f);
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"a", "", "b"}));

    const float narrow = Fonts::Measure("ЖЖЖ", px, FontFace::Regular) + 1.f;
    layout.Update("ЖЖЖЖЖЖЖ", px, FontFace::Regular, narrow);
    const auto lines = LinesOf(layout);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ЖЖЖ"); // broken between code points, never inside one
    EXPECT_EQ(lines[2], "Ж");
}

TEST(TextLayout, AnchorsPlaceLinesInTheBox) {
    TextLayout layout;
    layout.Update("ab\nabcd", 20, FontFace::Regular, 0.f);
    const ScreenRect box{100, 100, 300, 200};
    const float lh = static_cast<float>(layout.LineHeight());
    const glm::vec2 ul = layout.LineOrigin(0, box, TextAnchor::UpperLeft);
    EXPECT_EQ(ul, glm::vec2(100, 200));
    const glm::vec2 lr = layout.LineOrigin(1, box, TextAnchor::LowerRight);
    EXPECT_NEAR(lr.x, 300 - layout.Lines()[1].width, 1.f);
    EXPECT_NEAR(lr.y, 100 + lh, 1.f); // the last line's box sits on the bottom edge
    const glm::vec2 mc = layout.LineOrigin(0, box, TextAnchor::MiddleCenter);
    EXPECT_NEAR(mc.y, 150 + lh, 1.f);
    EXPECT_NEAR(mc.x, 200 - 0.5f * layout.Lines()[0].width, 1.f);
}

TEST(TextLayout, LongTextsWrapGreedilyOverTheirWholeLength) {
    // Words of mixed lengths and scripts, and a word longer than a line, repeated far past what one measurement
    // window of a line covers: every line is as long as it can be, wherever it falls.
    std::string text;
    const char* words[] = {"Игрок", "a", "бонусные", "points", "Ёлка", "xyzzy", "ЩщЩщЩщЩщЩщЩщЩщЩщЩщЩщЩщЩщЩщЩщЩщЩщ"};
    for (int i = 0; i < 600; ++i) {
        text += words[(i * 7) % std::size(words)];
        text += ' ';
    }
    constexpr float kWrap = 600.f;
    TextLayout layout;
    layout.Update(text, 20, FontFace::Regular, kWrap);
    const std::vector<std::string> lines = LinesOf(layout);
    ASSERT_GT(lines.size(), 20u);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_LE(Fonts::Measure(lines[i], 20, FontFace::Regular), kWrap);
        if (i + 1 < lines.size() && lines[i].find(' ') != std::string::npos) {
            // The next line's first word would not have fitted on this one.
            const std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(Fonts::Measure(lines[i] + " " + next, 20, FontFace::Regular), kWrap);
        }
        joined += lines[i];
    }
    std::string compact;
    for (char c : text) {
        if (c != ' ')
            compact += c;
    }
    std::erase(joined, ' ');
    EXPECT_EQ(joined, compact); // nothing lost or repeated
}
