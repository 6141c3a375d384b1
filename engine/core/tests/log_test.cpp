/*
 * Checks that nested captures both receive a line and that filtering by level works.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, CaptureSeesLevelsAndNestedCapturesBothReceive) {
    Log::SetEchoToStderr(false);
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("careful");
        EXPECT_TRUE(inner.Contains(LogLevel::Warning, "care"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "care"));
    }
    Log::Error("boom");
    Log::Info("plain");
    // The outer capture holds careful, written while the inner one lived, plus boom and plain.
    EXPECT_EQ(outer.Lines().size(), 3u);
    EXPECT_EQ(outer.Count(LogLevel::Error), 1);
    EXPECT_TRUE(outer.Contains("plain"));
    Log::SetEchoToStderr(true);
}
