#include <gtest/gtest.h>

#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, ReparentKeepsWorldOrLocalPlacement) {
    test::TestWorld world;
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& a = world.CreateObject("a");
    a.GetTransform().SetLocalPosition({1, 2, 0});
    a.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(a.GetTransform().Position(), {1, 2, 0});
    ExpectNear(a.GetTransform().LossyScale(), {1, 1, 1});

    SceneObject& b = world.CreateObject("b");
    b.GetTransform().SetLocalPosition({1, 0, 0});
    b.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(b.GetTransform().Position(), {10, 2, 0});
    EXPECT_EQ(parent.ChildCount(), 2);
    b.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(&parent.GetChild(0), &b);
}

TEST(Transform, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {10, 20, 30}};
    for (glm::vec3 c : cases)
        ExpectNear(EulerFromQuat(QuatFromEuler(c)), c);
}
