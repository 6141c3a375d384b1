// SkeletonRig: bones posed by eased keys through the skeleton's tracks, the set-up pose, show/hide, mirroring.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_rig.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

class SkeletonRigTest : public ::testing::Test {
protected:
    test::TestWorld world;
    SkeletonRig* rig = nullptr;

    void SetUp() override {
        SceneObject& o = world.CreateObject("Keeper");
        rig = &o.AddComponent<SkeletonRig>();
        rig->AddBone("body", {.position = {0.f, 1.f}});
        rig->AddBone("arm", {.position = {0.5f, 0.f}, .rotation = 10.f}, "body");
        rig->AddSkin("arm", nullptr, {0.2f, 0.6f}, 3);
        // Only body has keys, so arm shows what happens to a bone the animation does not mention.
        rig->DefineAnimation("dive", 1.f,
                             {{"body",
                               {{0.f, {.position = {0.f, 1.f}}},
                                {1.f, {.position = {2.f, 1.f}, .rotation = -90.f, .scale = {1.f, 0.5f}}}}}});
    }
    // Relative to the parent bone. The name must be one added in SetUp, as the result is
    // dereferenced unchecked.
    glm::vec3 Local(const char* bone) { return rig->Bone(bone)->GetTransform().LocalPosition(); }
};

TEST_F(SkeletonRigTest, AnAnimationPosesItsBonesEasedAndLeavesTheOthersInTheSetUpPose) {
    SkeletonAnimation& anim = rig->Animation();
    ASSERT_TRUE(anim.HasAnimation("dive"));
    anim.SetAnimation(0, "dive", false);
    EXPECT_FLOAT_EQ(Local("body").x, 0.f);
    // Ticked directly instead of through world frames, so the time is exact. The curve 3t² - 2t³
    // gives 0.1875 - 0.03125 = 0.15625 at t = 0.25, hence x = 0.3125.
    anim.Tick(0.25f);
    // Eased: a quarter of the time is 0.15625 of the way.
    EXPECT_NEAR(Local("body").x, 2.f * 0.15625f, 1e-4f);
    anim.Tick(0.75f);
    EXPECT_NEAR(Local("body").x, 2.f, 1e-4f);
    // A quarter turn clockwise: the bone's x axis points down.
    EXPECT_NEAR((rig->Bone("body")->GetTransform().LocalRotation() * glm::vec3(1.f, 0.f, 0.f)).y, -1.f, 1e-4f);
    EXPECT_NEAR(rig->Bone("body")->GetTransform().LocalScale().y, 0.5f, 1e-4f);
    // arm keeps its local values although body, its parent, has moved and turned.
    EXPECT_NEAR(Local("arm").x, 0.5f, 1e-5f);
    EXPECT_NEAR(rig->Bone("arm")->GetTransform().LocalEulerAngles().z, 10.f, 1e-3f);

    // Clearing only takes the entry off its track; the bones go back when the set-up pose is asked
    // for.
    anim.ClearTrack(0);
    anim.SetToSetupPose();
    EXPECT_FLOAT_EQ(Local("body").x, 0.f);
    EXPECT_NEAR(rig->Bone("body")->GetTransform().LocalEulerAngles().z, 0.f, 1e-3f);
}

TEST_F(SkeletonRigTest, HidingSwitchesThePartsOffAndMirroringTurnsTheRigHalfRound) {
    EXPECT_TRUE(rig->IsShown());
    rig->Hide();
    EXPECT_FALSE(rig->IsShown());
    EXPECT_FALSE(rig->Bone("arm")->ActiveInHierarchy());
    rig->Show();
    EXPECT_TRUE(rig->Bone("arm")->ActiveInHierarchy());

    // This is world x, so the mirrored arm is at -x only because the rig stands at x = 0.
    const float x = rig->Bone("arm")->GetTransform().Position().x;
    rig->SetMirrored(true);
    EXPECT_TRUE(rig->IsMirrored());
    EXPECT_NEAR(rig->Bone("arm")->GetTransform().Position().x, -x, 1e-5f);
    rig->SetMirrored(false);
    EXPECT_FALSE(rig->IsMirrored());
    EXPECT_NEAR(rig->Bone("arm")->GetTransform().Position().x, x, 1e-5f);
}

TEST(SkeletonRigSample, HoldsTheEndKeysOutsideTheirTimes) {
    // The first key lies at 0.5 s, so time 0 falls before it. At 0.75 s the time is half way
    // between the keys, where the easing also gives one half: 20 + 0.5 * 20 = 30.
    const std::vector<PoseKey> keys = {{0.5f, {.rotation = 20.f}}, {1.f, {.rotation = 40.f}}};
    EXPECT_FLOAT_EQ(SkeletonRig::Sample(keys, 0.f).rotation, 20.f);
    EXPECT_FLOAT_EQ(SkeletonRig::Sample(keys, 0.75f).rotation, 30.f);
    EXPECT_FLOAT_EQ(SkeletonRig::Sample(keys, 3.f).rotation, 40.f);
}

} // namespace
