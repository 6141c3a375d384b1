// A cloud goes once it has been seen and then left every camera's view: destroyed, or put away for reuse.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/testing/test_world.h"
#include "minigame_framework/autodestructable.h"

namespace Base::MiniGames {
namespace {

constexpr glm::vec3 kInView{0.f, 0.f, 0.f};
// Clouds are one unit wide and the camera sits at x = 0, so its half-width must stay well below 40
// for this to count as outside the view.
constexpr glm::vec3 kOutOfView{40.f, 0.f, 0.f};

struct AutodestructableTest : ::testing::Test {
    engine::test::TestWorld world;

    AutodestructableTest() {
        engine::SceneObject& camera = world.CreateObject("Camera");
        camera.GetTransform().SetLocalPosition({0.f, 0.f, -10.f});
        camera.AddComponent<engine::Camera>().projection = engine::Projection::Orthographic;
    }
    // The component is set up before any frame runs, so `recycle` already holds when the cloud is
    // first advanced.
    engine::SceneObject& Cloud(glm::vec3 at, bool recycle) {
        engine::SceneObject& o = world.CreateObject("Cloud");
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<engine::ShapeRenderer>().size = {1.f, 1.f};
        o.AddComponent<Autodestructable>().recycle = recycle;
        return o;
    }
};

TEST_F(AutodestructableTest, ACloudMadeOutOfViewStaysUntilItHasBeenSeen) {
    for (bool recycle : {false, true}) {
        engine::SceneObject& cloud = Cloud(kOutOfView, recycle);
        const auto handle = cloud.GetHandle();
        world.Frames(5);
        // The handle is checked before `cloud` is touched, since the reference would dangle if the
        // object had been destroyed.
        ASSERT_TRUE(handle) << recycle;
        EXPECT_TRUE(cloud.ActiveSelf()) << recycle;
    }
}

TEST_F(AutodestructableTest, ASeenCloudThatLeavesTheViewIsDestroyed) {
    engine::SceneObject& cloud = Cloud(kInView, false);
    const auto handle = cloud.GetHandle();
    // These frames let the cloud be seen in view; without them the move would leave it unseen, and
    // an unseen cloud stays.
    world.Frames(2);
    ASSERT_TRUE(handle);
    cloud.GetTransform().SetLocalPosition(kOutOfView);
    world.Frames(2);
    EXPECT_FALSE(handle);
}

// Each pass shows the cloud, moves it out, expects it inactive but alive, then reactivates it
// while still outside. Three passes show that the seen state is cleared on every reuse, not just
// the first.
TEST_F(AutodestructableTest, ARecycledCloudIsPutAwayAndAgainAfterEachReuse) {
    engine::SceneObject& cloud = Cloud(kInView, true);
    const auto handle = cloud.GetHandle();
    for (int use = 0; use < 3; ++use) {
        world.Frames(2);
        ASSERT_TRUE(cloud.ActiveSelf()) << use;
        cloud.GetTransform().SetLocalPosition(kOutOfView);
        world.Frames(2);
        ASSERT_TRUE(handle) << use;
        EXPECT_FALSE(cloud.ActiveSelf()) << use;
        // Its owner uses it again beyond the edge: it counts as unseen until it drifts into view.
        cloud.SetActive(true);
        // A seen state left over from the last use would put the cloud away during these frames.
        world.Frames(2);
        EXPECT_TRUE(cloud.ActiveSelf()) << use;
        // Sets up the next pass, whose first frames must see the cloud in view again.
        cloud.GetTransform().SetLocalPosition(kInView);
    }
}

} // namespace
} // namespace Base::MiniGames
