/*
 * Compares a cached component cast with dynamic_cast for a type that fails the cast, one that
 * passes it in place and one whose target base sits at another address. The same casts run twice,
 * so that remembered answers are checked like fresh ones, and a search by type then has to skip a
 * destroyed component.
 */
#include <gtest/gtest.h>

#include "engine/render/component_cast.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
struct Plain : Component {};
// The interface sits after the component base: the cast must adjust the pointer.
struct Both : ShapeRenderer, Clickable {};
} // namespace

TEST(ComponentCast, AgreesWithDynamicCastAndRemembersPointerAdjustments) {
    test::TestWorld world;
    SceneObject& o = world.CreateObject("o");
    Component* plain = &o.AddComponent<Plain>();
    Component* shape = &o.AddComponent<ShapeRenderer>();
    // Several objects of one type, so an answer remembered for the first must fit the others'
    // addresses too.
    std::vector<Component*> boths;
    for (int i = 0; i < 3; ++i)
        boths.push_back(&o.AddComponent<Both>());
    for (int round = 0; round < 2; ++round) { // the second round is served from the cache
        EXPECT_EQ(ComponentCast<Renderer>(plain), nullptr);
        EXPECT_EQ(ComponentCast<Renderer>(shape), dynamic_cast<Renderer*>(shape));
        EXPECT_EQ(ComponentCast<Clickable>(shape), nullptr);
        for (Component* b : boths) {
            EXPECT_EQ(ComponentCast<Clickable>(b), dynamic_cast<Clickable*>(b));
            EXPECT_EQ(ComponentCast<Renderer>(b), dynamic_cast<Renderer*>(b));
            EXPECT_NE(static_cast<void*>(ComponentCast<Clickable>(b)), static_cast<void*>(b));
        }
    }
    // The later Both components are shape renderers as well, so this expects the first one added.
    EXPECT_EQ(FindComponent<ShapeRenderer>(o), shape);
    EXPECT_EQ(FindComponent<Clickable>(o), dynamic_cast<Clickable*>(boths[0]));
    Destroy(*shape);
    EXPECT_EQ(FindComponent<ShapeRenderer>(o), dynamic_cast<ShapeRenderer*>(boths[0])); // destroyed ones are skipped
}
