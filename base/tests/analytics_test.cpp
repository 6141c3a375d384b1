#include "base/analytics_controller.h"

#include <gtest/gtest.h>

#include "base/settings.h"
#include "engine/core/testing/temp_folder.h"
#include "engine/scene/testing/test_world.h"

using namespace Base;

namespace {
// Each "launch" is a fresh controller over the same settings file.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Open(dir);
        AnalyticsController::ResetInstance();
    }
    void TearDown() override {
        AnalyticsController::ResetInstance();
        engine::Prefs::Reset();
    }
    void Relaunch() {
        AnalyticsController::ResetInstance();
        engine::Prefs::Reset();
        engine::Prefs::Open(dir);
    }
    engine::test::TempFolder folder{"ba_analytics"};
    const std::filesystem::path& dir = folder.Path();
};
} // namespace

TEST_F(AnalyticsTest, OnceOnlyEventsSurviveRestartsOthersAreAlwaysDue) {
    engine::test::TestWorld world;
    auto& a = AnalyticsController::Instance();
    EXPECT_TRUE(a.CheckOnceEvent("FirstLaunch"));
    EXPECT_FALSE(a.CheckOnceEvent("FirstLaunch"));
    a.ReportEvent("FirstGameBuy", "cost", 100);
    a.ReportEvent(AnalyticsController::Prefixed("GameBuy", "Fighter"), "cost", 100);
    EXPECT_TRUE(world.log.Contains("GameBuy_Fighter cost=100"));
    Relaunch();
    // The first launch has already logged FirstGameBuy, so the negative checks below would fail on
    // its old lines.
    world.log.Clear();
    auto& again = AnalyticsController::Instance();
    again.ReportEvent("FirstLaunch");
    again.ReportEvent("FirstGameBuy", "cost", 50);
    again.ReportEvent("GameBuy_Fighter", "cost", 50);
    again.ReportScreen("MainNenu");
    EXPECT_FALSE(world.log.Contains("FirstLaunch"));
    EXPECT_FALSE(world.log.Contains("FirstGameBuy"));
    EXPECT_TRUE(world.log.Contains("GameBuy_Fighter cost=50"));
    EXPECT_TRUE(world.log.Contains("screen MainNenu"));
    auto stored = Settings::Load<AnalyticsSave>("AnalyticsSave");
    ASSERT_NE(stored, nullptr);
    // State holds names in the order they were first used; GameBuy_Fighter and MainNenu are not
    // once-only, so they are never recorded.
    EXPECT_EQ(stored->State, (std::vector<std::string>{"FirstLaunch", "FirstGameBuy"}));
}

TEST_F(AnalyticsTest, MissingOrUnreadableRecordStartsFresh) {
    engine::test::TestWorld world;
    engine::Prefs::SetString("AnalyticsSave", "{broken");
    // Dropped after the bad text is stored, so the next Instance call has to load it, gets null
    // and begins with an empty State.
    AnalyticsController::ResetInstance();
    EXPECT_TRUE(AnalyticsController::Instance().CheckOnceEvent("FirstLaunch"));
}
