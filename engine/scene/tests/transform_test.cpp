/*
 * Transforms in small hierarchies are checked for placement after reparenting, for Euler angle
 * conversion, and for a world matrix cache that never goes stale. The cache test runs a table of
 * changes over the same chain, each time comparing the cached leaf matrix with one multiplied out
 * afresh.
 */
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
    // Keeping the world placement forces new local values: the offset (-9, 2, 0) from the parent,
    // turned back by 90 degrees and halved, is (1, 4.5, 0), and the local scale becomes 0.5.
    a.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectNear(a.GetTransform().Position(), {1, 2, 0});
    ExpectNear(a.GetTransform().LossyScale(), {1, 1, 1});

    SceneObject& b = world.CreateObject("b");
    b.GetTransform().SetLocalPosition({1, 0, 0});
    b.GetTransform().SetParent(&parent.GetTransform(), false);
    // The local (1, 0, 0) is doubled, turned onto +y and shifted by the parent's 10, giving (10,
    // 2, 0).
    ExpectNear(b.GetTransform().Position(), {10, 2, 0});
    EXPECT_EQ(parent.ChildCount(), 2);
    b.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(&parent.GetChild(0), &b);
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Only triples in the form EulerFromQuat returns can round trip: components within [0, 360)
    // and x short of 90. An input of -30 would come back as 330.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {10, 20, 30}};
    for (glm::vec3 c : cases)
        ExpectNear(EulerFromQuat(QuatFromEuler(c)), c);
}

namespace {
// The world matrix as the product of local matrices up the chain, computed afresh (no cache involved).
glm::mat4 Uncached(const Transform& t) {
    const Transform* p = t.Parent();
    return p ? Uncached(*p) * t.LocalMatrix() : t.LocalMatrix();
}
} // namespace

TEST(Transform, CachedWorldMatrixFollowsEveryChangeAboveIt) {
    // Each change is made to one link of a chain whose leaf's world matrix was read (cached) just before.
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; `other` lies
        // outside the chain and serves as a new parent.
        void (*change)(Transform& root, Transform& middle, Transform& other);
    };
    const Case cases[] = {
        {"local position",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalPosition({3, 1, 0});
         }},
        {"local rotation",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalRotation(QuatFromEuler({0, 0, 30}));
         }},
        {"local euler",
         [](Transform&, Transform& m, Transform&) {
             m.SetLocalEulerAngles({10, 0, 45});
         }},
        {"local scale",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalScale({2, 3, 1});
         }},
        {"translate",
         [](Transform&, Transform& m, Transform&) {
             m.Translate({0, 5, 0});
         }},
        {"rotate",
         [](Transform& r, Transform&, Transform&) {
             r.Rotate({0, 0, 15});
         }},
        {"world position",
         [](Transform&, Transform& m, Transform&) {
             m.SetPosition({7, 7, 0});
         }},
        {"world rotation",
         [](Transform&, Transform& m, Transform&) {
             m.SetRotation(QuatFromEuler({0, 20, 0}));
         }},
        {"look at",
         [](Transform&, Transform& m, Transform&) {
             m.LookAt({0, 0, 10});
         }},
        {"new parent, world kept, then it moves",
         [](Transform&, Transform& m, Transform& o) {
             // Reparenting with the world placement kept leaves the leaf where it was, so it is
             // the new parent's move that must show, shifting the leaf by (-2, 1, 0).
             m.SetParent(&o, true);
             o.SetLocalPosition({-6, 1, 0});
         }},
        {"new parent, local kept", [](Transform&, Transform& m, Transform& o) { m.SetParent(&o, false); }},
        {"to the root", [](Transform&, Transform& m, Transform&) { m.SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, since a change would otherwise carry over into the next
        // one.
        test::TestWorld world;
        SceneObject& root = world.CreateObject("root");
        SceneObject& middle = root.CreateChild("middle");
        SceneObject& leaf = middle.CreateChild("leaf");
        SceneObject& other = world.CreateObject("other");
        // The middle's quarter turn takes the leaf's (0, 2, 0) to (-2, 0, 0), and the root's
        // offset of 1 puts it at world (-1, 0, 0).
        root.GetTransform().SetLocalPosition({1, 0, 0});
        middle.GetTransform().SetLocalEulerAngles({0, 0, 90});
        leaf.GetTransform().SetLocalPosition({0, 2, 0});
        other.GetTransform().SetLocalPosition({-4, 0, 0});
        other.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        // This read fills the caches of the leaf and everything above it; without it there would
        // be nothing stale to detect.
        const glm::mat4 before = leaf.GetTransform().WorldMatrix();
        c.change(root.GetTransform(), middle.GetTransform(), other.GetTransform());
        const glm::mat4 after = leaf.GetTransform().WorldMatrix();
        // Guards against a case whose change does not reach the leaf, which would pass the next
        // check without testing anything.
        EXPECT_NE(after, before);
        // Exact equality is possible because both sides multiply the same local matrices in the
        // same order.
        EXPECT_EQ(after, Uncached(leaf.GetTransform()));
        // Reading again changes nothing, and a sibling branch read in between is not disturbed.
        (void)other.GetTransform().WorldMatrix();
        EXPECT_EQ(leaf.GetTransform().WorldMatrix(), after);
    }
}
