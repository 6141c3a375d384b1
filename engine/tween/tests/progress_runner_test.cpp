// ProgressRunner: eased progress per pass, exactly 1 on the last call, the end action one pass later, and tasks
// added during a pass waiting for the next.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/progress_runner.h"

using engine::ProgressRunner;

TEST(ProgressRunner, ReportsEasedProgressEndsAtOneAndRunsTheEndActionThePassAfter) {
    ProgressRunner runner;
    std::vector<float> seen;
    int ends = 0;
    runner.Add([&](float p) { seen.push_back(p); }, 0.6f, [&] { ++ends; });
    for (int i = 0; i < 3; ++i)
        runner.Advance(0.25f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], ProgressRunner::Curve(0.25f / 0.6f), 1e-6f);
    EXPECT_FLOAT_EQ(seen[2], 1.f);
    EXPECT_EQ(ends, 0);
    runner.Advance(0.25f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(runner.Tasks().empty());
}

TEST(ProgressRunner, ATaskAddedDuringAPassStartsInTheNext) {
    ProgressRunner runner;
    int inner = 0;
    runner.Add(
        [&](float) {
            if (runner.Tasks().size() == 1)
                runner.Add([&](float) { ++inner; }, 1.f);
        },
        1.f);
    runner.Advance(0.1f);
    EXPECT_EQ(inner, 0);
    runner.Advance(0.1f);
    EXPECT_EQ(inner, 1);
}
