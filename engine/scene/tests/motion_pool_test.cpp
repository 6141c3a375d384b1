// Position slerp and rotate-towards helpers; the object pool's take-and-return through activation.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/object_pool.h"
#include "engine/scene/testing/test_world.h"
#include "engine/scene/vector_motion.h"

using namespace engine;

namespace {

// The vectors are compared component by component within eps, because the trigonometry behind them
// leaves rounding errors that exact equality would reject.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(VectorMotion, SlerpTurnsTheDirectionAndBlendsTheLength) {
    // A quarter turn from +x (length 2) to +z (length 4): halfway is 45 degrees at length 3.
    const glm::vec3 half = SlerpPosition({2, 0, 0}, {0, 0, 4}, 0.5f);
    ExpectNear(half, glm::vec3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 3.f);
    ExpectNear(SlerpPosition({2, 0, 0}, {0, 0, 4}, 0.f), {2, 0, 0});
    {
        SCOPED_TRACE("t is clamped");
        ExpectNear(SlerpPosition({2, 0, 0}, {0, 0, 4}, 7.f), {0, 0, 4});
    }
    {
        SCOPED_TRACE("a zero end goes straight");
        // A zero vector has no direction to turn from, so the plain blend applies: a quarter of 4
        // is 1.
        ExpectNear(SlerpPosition({0, 0, 0}, {0, 0, 4}, 0.25f), {0, 0, 1});
    }
    {
        SCOPED_TRACE("opposite ends go straight");
        // Opposite ends leave the plane of the turn undefined; the straight blend gives 1 + (-4) *
        // 0.5 = -1.
        ExpectNear(SlerpPosition({1, 0, 0}, {-3, 0, 0}, 0.5f), {-1, 0, 0});
    }
}

TEST(VectorMotion, RotateTowardsStepsByAtMostTheAngleAndLandsExactly) {
    const glm::quat from(1, 0, 0, 0);
    const glm::quat to = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    const glm::quat step = RotateTowards(from, to, glm::radians(30.f));
    EXPECT_NEAR(glm::degrees(glm::angle(step)), 30.f, 1e-3f);
    // 60 degrees remain after the first step, less than the 100 allowed, so the target itself
    // comes back rather than an overshoot.
    const glm::quat done = RotateTowards(step, to, glm::radians(100.f));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(done, to)), 1.f, 1e-6f);

    // A length step of 0 keeps the length at 1 while the direction turns.
    const glm::vec3 dir = RotateTowards(glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::radians(45.f), 0.f);
    ExpectNear(dir, {std::sqrt(0.5f), 0, std::sqrt(0.5f)});
    // The directions already agree, so only the length moves: from 2 towards 5 by at most 1 gives
    // 3.
    ExpectNear(RotateTowards(glm::vec3(0, 0, 2), glm::vec3(0, 0, 5), 1.f, 1.f), {0, 0, 3});
}

TEST(VectorMotion, LookRotationFacesTheDirectionWithUpKeptUp) {
    const glm::quat q = LookRotation({1, 0, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0});
    {
        SCOPED_TRACE("straight up still faces it");
        // Forward is parallel to the default up here, which leaves the roll open, so only the
        // facing is checked.
        ExpectNear(LookRotation({0, 5, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
    }
}

TEST(ObjectPool, CopiesStartInactiveAndReturnWhenDeactivated) {
    test::TestWorld world;
    SceneObject& hub = world.CreateObject("Hub");
    hub.GetTransform().SetLocalPosition({5, 0, 0});
    ObjectPool pool;
    pool.Fill(MakeTemplate("Ship", [](SceneObject& o) { o.GetTransform().SetLocalPosition({1, 2, 3}); }), hub, 2);
    ASSERT_EQ(pool.Size(), 2);
    EXPECT_EQ(pool.ActiveCount(), 0);
    SceneObject* a = pool.TakeInactive();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Ship");
    // The copy stands at the hub's position, not at the template's (1, 2, 3) nor at the sum of the
    // two.
    ExpectNear(a->GetTransform().Position(), {5, 0, 0});
    a->SetActive(true);
    SceneObject* b = pool.TakeInactive();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    b->SetActive(true);
    EXPECT_EQ(pool.TakeInactive(), nullptr) << "every copy in use";
    a->SetActive(false);
    // With both copies handed out, the one just deactivated is the only possible answer.
    EXPECT_EQ(pool.TakeInactive(), a);

    ObjectPool missing;
    missing.Fill(nullptr, hub, 3);
    // A null template still counts its three slots, yet none of them yields an object.
    EXPECT_EQ(missing.Size(), 3);
    EXPECT_EQ(missing.TakeInactive(), nullptr);
}

} // namespace
