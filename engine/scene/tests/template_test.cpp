/*
 * A template holding an internal link is instantiated under a shifted parent, to check where the
 * copies land and what their links point at. A copy of a live object and lookup by path follow.
 */
#include "engine/scene/template.h"

#include <gtest/gtest.h>

#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
struct Link : Component {
    Handle<SceneObject> target;
};
} // namespace

TEST(Template, CopiesReferInsideThemselvesAndPlacementModes) {
    test::TestWorld world;
    auto tpl = MakeTemplate("Row", [](SceneObject& root) {
        root.GetTransform().SetLocalPosition({5, 0, 0});
        SceneObject& label = root.CreateChild("label");
        // The handle points inside the template, so each copy must have it redirected to its own
        // label.
        root.AddComponent<Link>().target = label.GetHandle();
    });
    SceneObject& parent = world.CreateObject("list");
    parent.GetTransform().SetLocalPosition({100, 0, 0});
    SceneObject& kept = Instantiate(tpl, &parent, Placement::KeepWorld);
    SceneObject& local = Instantiate(tpl, &parent, Placement::KeepLocal);
    // World x stays 5, which means a local x of -95 under the parent at 100; KeepLocal below gives
    // 100 + 5.
    EXPECT_NEAR(kept.GetTransform().Position().x, 5.f, 1e-4f);
    EXPECT_NEAR(local.GetTransform().Position().x, 105.f, 1e-4f);
    EXPECT_EQ(kept.GetComponent<Link>()->target.Get(), kept.Find("label"));
    EXPECT_NE(kept.GetComponent<Link>()->target.Get(), local.Find("label"));

    local.GetTransform().SetLocalPosition({7, 0, 0});
    SceneObject* again = Instantiate(local, &parent);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Row");
    // The copy takes the live object's present local x of 7, not the template's 5.
    EXPECT_NEAR(again->GetTransform().LocalPosition().x, 7.f, 1e-4f);

    Templates::Register("Game/prefabs/row", tpl);
    EXPECT_EQ(Templates::Load("Game/prefabs/row"), tpl);
    EXPECT_EQ(Templates::Load("Game/prefabs/none"), nullptr);
}
