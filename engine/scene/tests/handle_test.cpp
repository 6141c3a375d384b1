/*
 * Checks that a handle to a destroyed object stays null even when a new object takes over its
 * slot.
 */
#include "engine/scene/handle.h"

#include <gtest/gtest.h>

#include "engine/scene/testing/test_world.h"

using namespace engine;

TEST(Handle, StaysNullAfterSlotReuse) {
    test::TestWorld world;
    SceneObject& a = world.CreateObject("a");
    Handle<SceneObject> ha = a.GetHandle();
    const uint32_t slot = a.Slot();
    Destroy(a);
    EXPECT_EQ(ha.Get(), nullptr) << "null from the moment of marking";
    world.StepFrame(); // frees the slot
    SceneObject* reused = nullptr;
    // The test doesn't rely on which slot is handed out first, so it makes up to eight objects
    // until one lands in the old slot.
    for (int i = 0; i < 8 && !reused; ++i) {
        SceneObject& b = world.CreateObject("b");
        if (b.Slot() == slot)
            reused = &b;
    }
    ASSERT_NE(reused, nullptr) << "the freed slot should be handed out again";
    EXPECT_EQ(ha.Get(), nullptr);
    EXPECT_EQ(reused->GetHandle().Get(), reused);
    EXPECT_FALSE(Handle<SceneObject>().Get());
}
