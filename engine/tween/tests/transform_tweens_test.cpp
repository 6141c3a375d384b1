// Transform tweens: world and local moves, scale, absolute and relative rotations, chained moves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/testing/test_world.h"
#include "engine/tween/transform_tweens.h"

using namespace engine;

namespace {
// Checks the axes one by one, so a failure names the axis that is off. The default tolerance
// leaves room for float rounding in the steps and the trigonometry.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The parent sits at x = 10, so world and local positions of node differ and a tween that mixed
// them up would fail. The members depend on their order: world first, then the references made
// from it.
struct TransformTweenTest : ::testing::Test {
    test::TestWorld world;
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& node = parent.CreateChild("node");
    Transform& t = node.GetTransform();
    void SetUp() override { parent.GetTransform().SetLocalPosition({10.f, 0.f, 0.f}); }
};
} // namespace

TEST_F(TransformTweenTest, WorldAndLocalMovesAndScale) {
    // The world start is (10, 0, 0), so halfway to (12, 4, 0) is (11, 2, 0). At the end the
    // parent's 10 comes off x, which leaves (2, 4, 0) as the local position.
    DOMove(t, {12.f, 4.f, 0.f}, 1.f).SetEase(Ease::Linear);
    world.Step(0.5f);
    ExpectVec(t.Position(), {11.f, 2.f, 0.f});
    world.Step(0.5f);
    ExpectVec(t.LocalPosition(), {2.f, 4.f, 0.f});

    // Both tweens go on from the state just reached and write different properties, so they can
    // share the transform: the position halves from (2, 4, 0) and the scale goes from 1 over 2
    // towards 3.
    DOLocalMove(t, {0.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear);
    DOScale(t, 3.f, 1.f).SetEase(Ease::Linear);
    world.Step(0.5f);
    ExpectVec(t.LocalPosition(), {1.f, 2.f, 0.f});
    ExpectVec(t.LocalScale(), {2.f, 2.f, 2.f});
    EXPECT_TRUE(IsTweening(node));
}

TEST_F(TransformTweenTest, MovesInASequenceChainFromEachOthersEnd) {
    Sequence s = MakeSequence(node);
    // The second move is relative and reads its start where the first one ended, so its target is
    // (4, 0, 0) + (0, 2, 0). The single step of 1.5 s crosses the border between them and must
    // finish the first move before the second captures its start.
    s.Append(DOLocalMove(t, {4.f, 0.f, 0.f}, 1.f).SetEase(Ease::Linear))
        .Append(DOLocalMove(t, {0.f, 2.f, 0.f}, 1.f).SetRelative().SetEase(Ease::Linear));
    world.Step(1.5f);
    ExpectVec(t.LocalPosition(), {4.f, 1.f, 0.f});
    world.Step(1.f);
    ExpectVec(t.LocalPosition(), {4.f, 2.f, 0.f});
}

TEST_F(TransformTweenTest, RelativeSpinKeepsTurningTheSameWay) {
    // A spinner: 180 degrees a second with the default ease, each pass starting from the angle reached.
    DOLocalRotate(t, {0.f, 0.f, 180.f}, 1.f, RotateMode::Relative).SetLoops(-1, LoopType::Incremental);
    world.Step(1.f);
    ExpectVec(t.Right(), {-1.f, 0.f, 0.f});
    world.Step(0.5f); // 180 + 180 * OutQuad(0.5) = 315 degrees
    const float a = glm::radians(315.f);
    ExpectVec(t.Right(), {std::cos(a), std::sin(a), 0.f});
    world.Step(0.5f);
    ExpectVec(t.Right(), {1.f, 0.f, 0.f});
}

TEST_F(TransformTweenTest, AbsoluteRotationTakesTheShortWay) {
    // From 350 to 10 degrees is 20 degrees across 0, so the halfway point is 0.
    t.SetLocalEulerAngles({0.f, 0.f, 350.f});
    DOLocalRotate(t, {0.f, 0.f, 10.f}, 1.f).SetEase(Ease::Linear);
    world.Step(0.5f);
    ExpectVec(t.Right(), {1.f, 0.f, 0.f}); // through 0, not back through 180
    world.Step(0.5f);
    const float a = glm::radians(10.f);
    ExpectVec(t.Right(), {std::cos(a), std::sin(a), 0.f});

    // Relative adds to the angle reached: 10 + 90 = 100 degrees. The parent is not rotated, so
    // world and local angles agree here.
    DORotate(t, {0.f, 0.f, 90.f}, 1.f, RotateMode::Relative).SetEase(Ease::Linear);
    world.Step(1.f);
    const float b = glm::radians(100.f);
    ExpectVec(t.Right(), {std::cos(b), std::sin(b), 0.f});
}

TEST_F(TransformTweenTest, DestroyingTheObjectMidMoveIsSafe) {
    // The tween is bound to node, not to the parent, so the parent has no tween of its own to
    // report at the end.
    Tween move = DOMove(t, {0.f, 10.f, 0.f}, 1.f);
    world.Step(0.25f);
    Destroy(node);
    world.Step(0.25f); // the object is freed at the end of this frame; the tween must not touch it again
    world.Step(1.f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(IsTweening(parent));
}
