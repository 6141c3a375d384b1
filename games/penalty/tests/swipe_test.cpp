// The touch surface's swipe rules: the threshold from the screen, what counts as a swipe, the direction (a tie is
// horizontal), the sideways curve that picks the side, and the drag kept across presses.
#include "games/penalty/tests/penalty_fixture.h"

namespace Penalty::test {
namespace {

class SwipeTest : public PenaltyTest {
protected:
    int swipes = 0;
    void SetUp() override {
        engine::RenderService::Of(world).SetScreenSize({1080, 1920});
        Load();
        TouchGlass::isEnabled = true;
        TouchGlass::SetOnSwipe([this] { ++swipes; });
    }
};

TEST_F(SwipeTest, TheThresholdIsAWholePercentOfEachSideAndASmallerReleaseIsNoSwipe) {
    EXPECT_EQ(TouchGlass::responsiveness, glm::vec2(10.f, 19.f));
    Swipe({500.f, 500.f}, {509.f, 518.f});
    EXPECT_EQ(swipes, 0);
    Swipe({500.f, 500.f}, {510.f, 500.f});
    EXPECT_EQ(swipes, 1);
    Swipe({500.f, 500.f}, {500.f, 481.f});
    EXPECT_EQ(swipes, 2);
}

TEST_F(SwipeTest, DirectionAndSideFromTheDrag) {
    struct Case {
        glm::vec2 move; // finger movement, pixels (y up)
        TouchGlass::Swipe direction;
        float curveX; // 0: a centre kick; > 0 left; < 0 right
    };
    const Case cases[] = {
        {{0.f, 200.f}, TouchGlass::Swipe::Up, 0.f},
        {{0.f, -200.f}, TouchGlass::Swipe::Down, 0.f},
        {{-16.f, 200.f}, TouchGlass::Swipe::Up, 16.f}, // 16 > 1.5 x 10: a left kick
        {{-15.f, 200.f}, TouchGlass::Swipe::Up, 0.f},  // 15 is not: a centre kick
        {{16.f, 200.f}, TouchGlass::Swipe::Up, -16.f},
        {{-120.f, 120.f}, TouchGlass::Swipe::Left, 120.f}, // a tie counts as horizontal
        {{120.f, 40.f}, TouchGlass::Swipe::Right, -120.f},
    };
    for (const Case& c : cases) {
        Swipe({540.f, 600.f}, glm::vec2(540.f, 600.f) + c.move);
        EXPECT_EQ(TouchGlass::GetSwipeDirection(), c.direction) << c.move.x << "," << c.move.y;
        EXPECT_FLOAT_EQ(TouchGlass::Curve().x, c.curveX) << c.move.x << "," << c.move.y;
    }
}

TEST_F(SwipeTest, APressReleasedWithoutADragReusesThePreviousDrag) {
    Swipe({540.f, 600.f}, {540.f, 800.f});
    ASSERT_EQ(swipes, 1);
    Input().PointerDown({100.f, 100.f});
    world.StepFrame();
    Input().PointerUp({100.f, 100.f});
    world.StepFrame();
    EXPECT_EQ(TouchGlass::delta, glm::vec2(0.f, -200.f));
    EXPECT_EQ(swipes, 2);
}

TEST_F(SwipeTest, ADisabledSurfaceIgnoresEverything) {
    TouchGlass::isEnabled = false;
    Swipe({540.f, 600.f}, {540.f, 900.f});
    EXPECT_EQ(swipes, 0);
    EXPECT_EQ(TouchGlass::delta, glm::vec2(0.f));
}

} // namespace
} // namespace Penalty::test
