// Rockets against bases and vehicles: how much each contact takes, once per rocket, and what the ground's arrival
// does to damaged bases.
#include "engine/physics/collider_2d.h"
#include "games/air_strike/explosion.h"
#include "games/air_strike/health_bar.h"
#include "games/air_strike/tests/air_strike_fixture.h"

namespace Exterminator::test {
namespace {

class AirStrikeDamage : public AirStrikeTest {
protected:
    static float Reach(EnemyBase& b) { return b.GetComponent<engine::CircleCollider2D>()->Radius(); }
    static float CoreHalf(EnemyBase& b) { return 0.5f * b.GetComponent<engine::BoxCollider2D>()->Size().x; }
    EnemyVehicle* VehicleAtDestination() {
        for (EnemyVehicle* v : Vehicles())
            if (v->Node().Position().y > -3.f && v->Node().Position().y < 6.f)
                return v;
        return nullptr;
    }
};

TEST_F(AirStrikeDamage, ABaseLosesTwentyPerRocketWhicheverContactComesFirst) {
    StartAndArrive();
    struct Case {
        const char* name;
        float along; // fraction of the way from the centre to the trigger's rim, in x
    };
    for (const Case c : {Case{"centre: core and trigger at once", 0.f}, Case{"trigger rim only", 1.f}}) {
        SCOPED_TRACE(c.name);
        EnemyBase* base = Bases().front();
        const int before = base->health();
        const float reach = Reach(*base), core = CoreHalf(*base);
        ASSERT_GT(reach - 0.2f, core + 0.15f); // the rim shot touches the trigger only
        const glm::vec3 p = base->Node().Position() + glm::vec3(c.along * (reach - 0.2f), 0.f, 0.f);
        FireAndLand(Target(p));
        EXPECT_EQ(base->health(), before - 20);
    }
}

TEST_F(AirStrikeDamage, AVehicleTakesFortyFromASolidHitAndNothingFromANearMiss) {
    StartAndArrive();
    EnemyVehicle* v = VehicleAtDestination();
    ASSERT_NE(v, nullptr);
    v->HEALTH_MAX = v->health = 120;
    const glm::vec3 p = v->Node().Position();
    FireAndLand(Target(p + glm::vec3(0.f, 0.9f, 0.f))); // beside it: vehicles have no wide trigger
    EXPECT_EQ(v->health, 120);
    FireAndLand(Target(p));
    EXPECT_EQ(v->health, 80);
    EXPECT_EQ(sounds->Count("Fighter_VehicleHit1") + sounds->Count("Fighter_VehicleHit2"), 1);
}

TEST_F(AirStrikeDamage, AVehicleDiesToOneHitAndItsScoreGoesToTheGame) {
    StartAndArrive();
    EnemyVehicle* v = VehicleAtDestination();
    ASSERT_NE(v, nullptr);
    v->HEALTH_MAX = v->health = 40;
    v->SCORE = 250;
    const engine::Handle<engine::SceneObject> object = v->GetSceneObject().GetHandle();
    FireAndLand(Target(v->Node().Position()));
    EXPECT_EQ(Game::GetState().score, 250);
    EXPECT_EQ(UI::GetInstance()->scoreCountText->text, "250");
    EXPECT_TRUE(object); // charred for a second
    Advance(0.8f);
    EXPECT_FALSE(object); // removed a second after it fell
}

TEST_F(AirStrikeDamage, FiveRocketsDestroyABaseAndItsIdIsReportedOnce) {
    StartAndArrive();
    EnemyBase* base = BaseWithId(1);
    ASSERT_NE(base, nullptr);
    const glm::vec3 p = Target(base->Node().Position());
    for (int i = 0; i < 4; ++i)
        FireAndLand(p);
    EXPECT_EQ(base->health(), 20);
    EXPECT_EQ(Game::GetState().GetBaseHealth(1), 20);
    ASSERT_TRUE(base->healthBar);
    EXPECT_NEAR(base->healthBar->targetProgress, 0.2f, 1e-5f);
    FireAndLand(p);
    EXPECT_EQ(Game::GetState().GetBaseHealth(1), 0);
    EXPECT_EQ(LogCount("Base destroyed: 1"), 1);
    FireAndLand(p); // the ruins take no more
    EXPECT_EQ(LogCount("Base destroyed: "), 1);
    EXPECT_EQ(Game::GetState().score, EnemyBase::SCORE);
}

TEST_F(AirStrikeDamage, ARocketThatHitOneEnemySparesTheNextAndExplodesAtItsTarget) {
    StartAndArrive();
    EnemyBase* base = Bases().front();
    EnemyVehicle* v = VehicleAtDestination();
    ASSERT_NE(v, nullptr);
    v->HEALTH_MAX = v->health = 120;
    // Park the vehicle on the base: one rocket touches both.
    v->Node().SetPosition(base->Node().Position() + glm::vec3(0.f, 0.f, -0.1f));
    world.StepFrame();
    const int baseBefore = base->health();
    const glm::vec3 target = Target(base->Node().Position());
    Plane().Fire(target);
    Advance(0.55f);
    EXPECT_EQ((baseBefore - base->health()) / 20 + (120 - v->health) / 40, 1);
    auto explosions = world.FindObjectsOfType<Explosion>();
    ASSERT_EQ(explosions.size(), 1u);
    // Placed at the target under the ground (which shakes it about since): compare in the ground's units.
    const glm::vec3 local = explosions.front()->Node().LocalPosition();
    const glm::vec3 expected = target - Ground::GetInstance()->Node().LocalPosition();
    EXPECT_NEAR(local.x, expected.x, 1e-3f);
    EXPECT_NEAR(local.y, expected.y, 1e-3f);
}

TEST_F(AirStrikeDamage, ABaseHitOnTheWayRefreshesItsBarOnArrivalAndShowsItsEffectUnlessItFell) {
    LoadAndStart();
    Advance(18.5f); // the bases are in view, the ground still moving
    ASSERT_FALSE(Ground::GetInstance()->isReached);
    EnemyBase* hit = BaseWithId(0);
    EnemyBase* untouched = BaseWithId(1);
    EnemyBase* doomed = BaseWithId(2);
    hit->health(60);
    doomed->health(20);
    sounds->played.clear();
    Advance(2.f);
    ASSERT_TRUE(Ground::GetInstance()->isReached);
    // On arrival only the damaged bases refresh their bar and hit sound.
    EXPECT_EQ(sounds->Count("Fighter_BaseHit1") + sounds->Count("Fighter_BaseHit2"), 2);
    EXPECT_TRUE(hit->healthBar);
    EXPECT_FALSE(untouched->healthBar);
    // One falls inside the two seconds before the effects come on.
    FireAndLand(Target(doomed->Node().Position()));
    EXPECT_EQ(doomed->health(), 0);
    Advance(1.5f);
    EXPECT_TRUE(hit->effect->ActiveSelf());
    EXPECT_TRUE(untouched->effect->ActiveSelf());
    EXPECT_EQ(BaseWithId(2), nullptr);
}

TEST_F(AirStrikeDamage, AHealthBarDrainsOneBarPerSecondAndGoesWithItsOwner) {
    StartAndArrive();
    EnemyBase* base = BaseWithId(0);
    base->health(30);
    base->SetDamaged();
    HealthBar* bar = base->healthBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->currentProgress, 1.f); // a new bar starts full
    Advance(0.35f);
    EXPECT_NEAR(bar->currentProgress, 0.65f, 0.03f);
    Advance(0.5f);
    EXPECT_NEAR(bar->currentProgress, 0.3f, 1e-5f);
    bar->SetProgress(0.9f); // never rises
    Advance(0.2f);
    EXPECT_NEAR(bar->currentProgress, 0.3f, 1e-5f);
    const engine::Handle<HealthBar> handle = bar->HandleAs<HealthBar>();
    engine::Destroy(base->GetSceneObject());
    world.Frames(2);
    EXPECT_TRUE(!handle || !handle.Get()->GetSceneObject().ActiveSelf()) << "put aside with its owner gone";
}

TEST_F(AirStrikeDamage, AnEmptiedBarIsShownAgainFullOverTheNextDamagedEnemy) {
    StartAndArrive();
    EnemyBase* first = BaseWithId(0);
    EnemyBase* second = BaseWithId(1);
    first->health(0);
    first->SetDamaged();
    HealthBar* bar = first->healthBar.Get();
    ASSERT_NE(bar, nullptr);
    Advance(1.1f); // drained: put aside (the fallen base goes too)
    ASSERT_FALSE(bar->GetSceneObject().ActiveSelf());
    second->health(60);
    second->SetDamaged();
    ASSERT_EQ(second->healthBar.Get(), bar) << "the bar put aside is shown again";
    EXPECT_TRUE(bar->GetSceneObject().ActiveSelf());
    EXPECT_EQ(bar->owner.Get(), &second->GetSceneObject());
    EXPECT_EQ(bar->currentProgress, 1.f);
    Advance(0.5f);
    EXPECT_NEAR(bar->currentProgress, 0.6f, 1e-5f);
    EXPECT_TRUE(bar->GetSceneObject().ActiveSelf());
}

} // namespace
} // namespace Exterminator::test
