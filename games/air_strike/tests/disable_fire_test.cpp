// Fire switched off by the first destroyed base while a press is still held: the surface will never report that
// press's release, so its marker goes at once and the release waiting for it is forgotten.
#include "games/air_strike/aim.h"
#include "games/air_strike/tests/air_strike_fixture.h"
#include "games/air_strike/touch_glass.h"

namespace Exterminator::test {
namespace {

class AirStrikeFireOff : public AirStrikeTest {};

constexpr glm::vec2 kPress{700.f, 500.f};

TEST_F(AirStrikeFireOff, APressHeldWhenTheFirstBaseFallsLeavesNoMarker) {
    struct Case {
        const char* what;
        bool pressFirst; // pressed 0.55 s before the shot, so the marker is full when the base falls
    };
    for (const Case c : {Case{"full marker", true}, Case{"marker still filling", false}}) {
        SCOPED_TRACE(c.what);
        StartAndArrive();
        EnemyBase* base = Bases().front();
        base->health(20);
        auto press = [this] {
            Input().PointerDown(kPress);
            world.StepFrame();
            ASSERT_TRUE(Aim::isActive);
            ASSERT_EQ(world.FindObjectsOfType<Aim>().size(), 1u);
        };
        if (c.pressFirst) {
            press();
            Advance(0.55f);
            FireAndLand(Target(base->Node().Position()));
        } else {
            Plane().Fire(Target(base->Node().Position()));
            Advance(0.35f);
            press();
            Advance(0.35f);
        }
        ASSERT_TRUE(Game::GetInstance()->isBaseDestroyed);
        if (!c.pressFirst) {
            const auto filling = world.FindObjectsOfType<Aim>(true);
            ASSERT_EQ(filling.size(), 1u);
            EXPECT_TRUE(filling.front()->isAnimating);
            EXPECT_FALSE(filling.front()->GetSceneObject().ActiveSelf()) << "switched off at once";
        }
        EXPECT_FALSE(Aim::isActive);
        EXPECT_FALSE(TouchGlass::HasOnTouchEnd());
        Advance(0.5f);
        EXPECT_TRUE(world.FindObjectsOfType<Aim>().empty()) << "no marker stays on screen";
        const int loaded = Plane().RocketCount();
        Input().PointerUp(kPress);
        world.StepFrame();
        EXPECT_EQ(Plane().RocketCount(), loaded);
        EXPECT_TRUE(FlyingRockets().empty());
    }
}

} // namespace
} // namespace Exterminator::test
