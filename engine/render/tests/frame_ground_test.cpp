// What lies under a frame's first drawing: the clear is left out only under an opaque picture over the whole frame,
// and a picture lies on the clear colour alone only where nothing but pictures clear of it was drawn.
#include <gtest/gtest.h>

#include "engine/render/frame_ground.h"

using namespace engine;

namespace {
constexpr SDL_Rect kFrame{0, 0, 100, 80};
constexpr SDL_Color kSky{90, 140, 200, 255};
} // namespace

TEST(FrameGround, LeavesOutTheClearOnlyUnderAnOpaquePictureOverTheWholeFrame) {
    struct Case {
        const char* first;
        SDL_Rect dst;
        bool opaque, clipped, other, clearFirst;
    };
    const Case cases[] = {
        {"an opaque picture reaching past every edge", {-20, -30, 150, 140}, true, false, false, false},
        {"an opaque picture exactly over the frame", kFrame, true, false, false, false},
        {"an opaque picture a pixel short", {0, 0, 100, 79}, true, false, false, true},
        {"a translucent picture over the frame", kFrame, false, false, false, true},
        {"a clipped picture over the frame", kFrame, true, true, false, true},
        {"anything else", kFrame, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        FrameGround ground;
        ground.Begin(kFrame, kSky);
        EXPECT_EQ(c.other ? ground.DrawingOther() : ground.DrawingPicture(c.dst, c.opaque, c.clipped), c.clearFirst);
        // The clear is drawn once at most, whatever comes after.
        EXPECT_FALSE(ground.DrawingOther());
        EXPECT_FALSE(ground.Ending());
    }
    FrameGround empty;
    empty.Begin(kFrame, kSky);
    EXPECT_TRUE(empty.Ending()) << "a frame of nothing is still cleared";
}

TEST(FrameGround, APictureLiesOnTheClearColourOnlyWhereNothingElseWasDrawn) {
    const SDL_Rect stands{0, 0, 100, 30}, pitch{0, 30, 100, 50}, ball{40, 20, 20, 20};
    FrameGround ground;
    ground.Begin(kFrame, kSky);
    ASSERT_TRUE(ground.Under(stands).has_value());
    EXPECT_EQ(ground.Under(stands)->b, kSky.b);
    ground.DrawingPicture(stands, true, false);
    EXPECT_TRUE(ground.Under(pitch).has_value()) << "touching is not overlapping";
    ground.DrawingPicture(pitch, true, false);
    EXPECT_FALSE(ground.Under(ball).has_value()) << "over the pictures drawn before";
    ground.DrawingOther();
    EXPECT_FALSE(ground.Under({200, 200, 10, 10}).has_value()) << "after other drawing, anywhere";
    ground.Begin(kFrame, kSky);
    EXPECT_TRUE(ground.Under(ball).has_value()) << "a new frame starts on the clear";
    ground.Begin(kFrame, SDL_Color{90, 140, 200, 128});
    EXPECT_FALSE(ground.Under(ball).has_value()) << "a translucent clear is no ground";
}
