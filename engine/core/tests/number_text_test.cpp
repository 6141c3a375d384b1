/*
 * Runs the portable and the public conversions side by side, first on texts that should be
 * accepted or refused, then on floats that must survive a round trip. Where the public functions
 * merely forward to the portable ones, the comparisons hold trivially and the fixed expectations
 * carry the weight.
 */
#include "engine/core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The portable forms stand in for from_chars/to_chars where a library lacks them, so both must agree on every kind
// of text a script holds.
TEST(NumberText, PortableParsingAgreesWithTheStandardOne) {
    const char* cases[] = {"0",    "1",   "-2.5", "0.25", ".5",    "5.",   "1e3", "-1.5E-2", "3.4028235e38",
                           "",     " 1",  "+1",   "1 ",   "1x",    "0x10", "inf", "nan",     "-inf",
                           "1e39", "--1", "1e",   "e5",   "1.2.3", "0.1"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Comparing optionals checks both outcomes: a refusal must match a refusal, and accepted
        // texts must give equal floats.
        EXPECT_EQ(engine::portable::ParseFloat(text), engine::ParseFloat(text));
    }
}

TEST(NumberText, ShortestTextReadsBackExactlyInBothForms) {
    // The values include the largest finite float and the smallest subnormal; 16777217 has no
    // float of its own and is stored as 16777216.
    const float values[] = {0.f,        1.f,           -2.5f,
                            0.1f,       1.f / 3.f,     1e-7f,
                            123456.78f, 3.4028235e38f, std::numeric_limits<float>::denorm_min(),
                            16777217.f};
    for (float v : values) {
        SCOPED_TRACE(v);
        const std::string standard = engine::ShortestFloatText(v);
        const std::string portable = engine::portable::ShortestFloatText(v);
        EXPECT_EQ(engine::ParseFloat(portable), v);
        EXPECT_EQ(engine::ParseFloat(standard), v);
        EXPECT_LE(portable.size(), standard.size() + 4) << portable << " vs " << standard; // exponent spelling aside
    }
    EXPECT_EQ(engine::portable::ShortestFloatText(0.1f), "0.1");
    EXPECT_EQ(engine::portable::ShortestFloatText(-2.5f), "-2.5");
}

} // namespace
