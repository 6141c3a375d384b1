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
    EXPECT_GT(Fonts::Measure("Привет", 24, false), Fonts::Measure("Привет", 12, false));
    EXPECT_GT(Fonts::Measure("Wide", 20, true), Fonts::Measure("Wide", 20, false));
    EXPECT_GT(Fonts::LineHeight(24, false), 24);
}

TEST(TextLayout, WrapsAtSpacesHardBreaksAndInsideOverlongWords) {
    TextLayout layout;
    const int px = 20;
    const float twoWords = Fonts::Measure("ab cd", px, false);
    layout.Update("ab cd ab cd", px, false, twoWords + 2.f);
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"ab cd", "ab cd"}));
    for (const auto& l : layout.Lines())
        EXPECT_LE(l.width, twoWords + 2.f);

    layout.Update("first\nsecond", px, false, 0.f);
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"first", "second"}));
    layout.Update("a\n\nb", px, false, 0.f);
    EXPECT_EQ(LinesOf(layout), (std::vector<std::string>{"a", "", "b"}));

    const float narrow = Fonts::Measure("ЖЖЖ", px, false) + 1.f;
    layout.Update("ЖЖЖЖЖЖЖ", px, false, narrow);
    const auto lines = LinesOf(layout);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ЖЖЖ"); // broken between code points, never inside one
    EXPECT_EQ(lines[2], "Ж");
}

TEST(TextLayout, AnchorsPlaceLinesInTheBox) {
    TextLayout layout;
    layout.Update("ab\nabcd", 20, false, 0.f);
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
