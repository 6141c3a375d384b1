// An expected early return stays silent; an unexpected one leaves exactly one warning that points at the line
// that returned, from the repository's top, and says what was wrong.
#include "engine/core/guard.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

int ReturnsEarly(bool expected, bool unexpected) {
    if (engine::Expected(expected))
        return 1;
    if (engine::Unexpected(unexpected, "no badge under the counter"))
        return 2;
    return 0;
}

TEST(Guards, OnlyTheUnexpectedReturnSpeaksWithItsFileAndLine) {
    engine::LogCapture log;
    EXPECT_EQ(ReturnsEarly(true, false), 1);
    EXPECT_EQ(ReturnsEarly(false, false), 0);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(ReturnsEarly(false, true), 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "engine/core/tests/guard_test.cpp:16: no badge under the counter (nothing done)");
}

} // namespace
