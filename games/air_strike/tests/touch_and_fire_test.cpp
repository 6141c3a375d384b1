// Pressing, aiming, firing and reloading, driven by real pointer events through the HUD's touch surface.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "base/localization.h"
#include "games/air_strike/aim.h"
#include "games/air_strike/rocket_recharger.h"
#include "games/air_strike/tests/air_strike_fixture.h"
#include "games/air_strike/touch_glass.h"
#include "games/air_strike/ui.h"

namespace Exterminator::test {
namespace {

// Adds nothing to the shared fixture; the separate name only groups these tests in the output.
class AirStrikeFire : public AirStrikeTest {};

constexpr glm::vec2 kPress{700.f, 500.f};

TEST_F(AirStrikeFire, AHalfSecondPressFiresAtThePressPointAndAShorterOneDoesNot) {
    LoadAndStart();
    ASSERT_EQ(Plane().RocketCount(), 6);

    // 0.49 s in 0.01 s frames: the marker shows, then goes, and nothing is launched.
    Hold(kPress, 49, 0.01f);
    // Still the full load: a press that is too short must not use up a rocket.
    EXPECT_EQ(Plane().RocketCount(), 6);
    EXPECT_TRUE(FlyingRockets().empty());
    EXPECT_EQ(sounds->Count("Fighter_RocketLaunch"), 0);
    EXPECT_FALSE(Aim::isActive);
    // The duration is recorded even for a press that fires nothing.
    EXPECT_NEAR(TouchGlass::touchDuration, 0.49f, 1e-4f);

    // 0.5 s, dragged away before the release: the rocket goes where the press began.
    const glm::vec2 elsewhere = kPress + glm::vec2(-300.f, -200.f);
    Input().PointerDown(kPress);
    // This step and the 49 in the loop make 50 of 0.01 s, exactly the half second needed.
    world.Step(0.01f);
    for (int i = 1; i < 50; ++i) {
        // Halfway through the hold, so the drag has plenty of time to change the target if it
        // wrongly could.
        if (i == 25)
            Input().PointerMove(elsewhere);
        world.Step(0.01f);
    }
    Input().PointerUp(elsewhere);
    world.Step(0.01f);
    ASSERT_EQ(FlyingRockets().size(), 1u);
    EXPECT_EQ(Plane().RocketCount(), 5);
    // The expected target comes from the same camera conversion, but only its x and y are used.
    // The depth is the fixed AIM_Z, which is why z is compared exactly below.
    const glm::vec3 aimed = Camera().ScreenToWorldPoint({kPress, 0.f});
    const Rocket* rocket = FlyingRockets().front();
    EXPECT_NEAR(rocket->destination.x, aimed.x, 1e-4f);
    EXPECT_NEAR(rocket->destination.y, aimed.y, 1e-4f);
    EXPECT_EQ(rocket->destination.z, static_cast<float>(Fighter::AIM_Z));
    EXPECT_EQ(sounds->Count("Fighter_RocketLaunch"), 1);
}

TEST_F(AirStrikeFire, ThirtyFramesAtSixtyHertzCountAsHalfASecond) {
    LoadAndStart();
    // Thirty times 1/60 s lands on the limit itself, so rounding in the clock must not push the
    // press below half a second.
    Hold(kPress, 30);
    EXPECT_EQ(FlyingRockets().size(), 1u);
}

TEST_F(AirStrikeFire, OnlyOneMarkerAtATimeAndTheSecondFingerMovesThePressPoint) {
    LoadAndStart();
    const glm::vec2 second{300.f, 300.f};
    Input().PointerDown(kPress, 0);
    world.StepFrame();
    // Counted before the second finger comes down, so the next check shows that it adds no marker.
    const size_t markers = world.FindObjectsOfType<Aim>().size();
    Input().PointerDown(second, 1);
    world.StepFrame();
    EXPECT_EQ(world.FindObjectsOfType<Aim>().size(), markers);
    Advance(0.6f);
    // The first finger is lifted, yet the rocket goes to the second one's point: the press
    // position is shared by the whole class, and the later press has overwritten it.
    Input().PointerUp(kPress, 0);
    world.StepFrame();
    ASSERT_EQ(FlyingRockets().size(), 1u);
    const glm::vec3 aimed = Camera().ScreenToWorldPoint({second, 0.f});
    EXPECT_NEAR(FlyingRockets().front()->destination.x, aimed.x, 1e-4f);
}

TEST_F(AirStrikeFire, PressesBeforeTheGameStartsAreIgnored) {
    Load();
    // Forty frames are about 0.67 s, long enough to fire in a running game, so the length of the
    // press is not why nothing happens.
    Hold(kPress, 40);
    EXPECT_TRUE(world.FindObjectsOfType<Aim>().empty());
    // Both values are still the initial ones, so the press was not even recorded.
    EXPECT_EQ(TouchGlass::touchDuration, 0.f);
    EXPECT_EQ(TouchGlass::startPosition, glm::vec2(0.f));
}

TEST_F(AirStrikeFire, AMarkerShownAgainWhileItsEarlierFillRunsFillsFromTheStart) {
    LoadAndStart();
    Hold(kPress, 10); // put away while still filling
    Input().PointerDown(kPress);
    world.StepFrame();
    const auto shown = world.FindObjectsOfType<Aim>();
    ASSERT_EQ(shown.size(), 1u);
    Advance(0.3f); // the earlier fill has ended by now, the new one has not
    EXPECT_TRUE(shown.front()->isAnimating);
    // About 0.3 s into a fill of half a second the image should be near 0.6. A value close to 1
    // would mean that the earlier fill still drives it.
    EXPECT_LT(shown.front()->FillImage()->fillAmount, 0.9f);
    Advance(0.25f);
    // Exactly 1, not nearly: the last step of the fill has to set the end value.
    EXPECT_EQ(shown.front()->FillImage()->fillAmount, 1.f);
    EXPECT_FALSE(shown.front()->isAnimating);
}

TEST_F(AirStrikeFire, TheMarkerGoesAtOnceWhenStillFillingAndShortlyAfterWhenFull) {
    LoadAndStart();
    Hold(kPress, 10);
    // Released while filling: switched off now, free for the next press once its fill has run out.
    auto markers = world.FindObjectsOfType<Aim>(true);
    // Searching with true includes objects that are switched off, so this finds the marker
    // although it is no longer visible.
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_FALSE(markers.front()->GetSceneObject().ActiveSelf());
    Advance(0.5f);
    // Still one object after the fill has run out: the marker is kept for the next press, not
    // destroyed.
    ASSERT_EQ(world.FindObjectsOfType<Aim>(true).size(), 1u);
    EXPECT_FALSE(markers.front()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(markers.front()->isAnimating);

    // Forty frames let the fill finish, so this release takes the other path, where the full
    // marker stays for a moment.
    Hold(kPress, 40);
    ASSERT_EQ(world.FindObjectsOfType<Aim>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Aim>().front()->FillImage()->fillAmount, 1.f);
    Advance(0.2f);
    EXPECT_EQ(world.FindObjectsOfType<Aim>().size(), 1u);
    // Now 0.35 s after the release. Together with the check at 0.2 s this brackets the time a full
    // marker stays.
    Advance(0.15f);
    EXPECT_TRUE(world.FindObjectsOfType<Aim>().empty());
    EXPECT_EQ(world.FindObjectsOfType<Aim>(true).size(), 1u) << "each press shows the same marker again";
}

TEST_F(AirStrikeFire, AReloadLoadsTheRocketsThatHaveFlownAsNew) {
    LoadAndStart();
    std::vector<Rocket*> fired;
    // Noted before the shots, because the reload fills this list anew and the old rockets are to
    // be recognised in it.
    for (const auto& r : Plane().rockets)
        fired.push_back(r.Get());
    for (size_t i = 0; i < fired.size(); ++i)
        Plane().Fire({0.f, 2.f, -5.f});
    // Lets every rocket land. The reload has been running since the last shot, so the wait further
    // down is longer than strictly needed.
    Advance(Rocket::FLIGHT_TIME + 0.1f);
    for (Rocket* r : fired)
        r->isApplied = true; // as if each had hit something
    Advance(RocketRecharger::RECHARGE_TIME + 0.1f);
    ASSERT_EQ(Plane().rockets.size(), fired.size());
    for (const auto& h : Plane().rockets) {
        const Rocket* r = h.Get();
        ASSERT_NE(r, nullptr);
        EXPECT_NE(std::find(fired.begin(), fired.end(), r), fired.end()) << "a new rocket was made";
        EXPECT_TRUE(r->GetSceneObject().ActiveInHierarchy());
        EXPECT_FALSE(r->IsLaunched());
        EXPECT_FALSE(r->HasExploded());
        EXPECT_FALSE(r->isApplied) << "a reloaded rocket must deal its damage again";
        EXPECT_TRUE(r->GetSceneObject().Find("Sprite")->ActiveSelf());
        // Back at the origin of its mount, not at the place where it landed.
        EXPECT_EQ(r->Node().LocalPosition(), glm::vec3(0.f));
        // Points left over from the last flight would appear as a trail on a rocket that is still
        // mounted.
        EXPECT_EQ(r->trail.Get()->PointCount(), 0);
    }
    // A reloaded rocket has to fly again, not merely look ready.
    Plane().Fire({0.f, 2.f, -5.f});
    EXPECT_EQ(FlyingRockets().size(), 1u);
}

TEST_F(AirStrikeFire, TheLastRocketStartsTheReloadWhichLoadsOneRocketPerMount) {
    LoadAndStart();
    UI& hud = *UI::GetInstance();
    EXPECT_EQ(hud.rocketCountText->text, "6");
    EXPECT_EQ(hud.rocketCountText->fontSize, 70.f);
    EXPECT_EQ(hud.rocketCountText->color, UI::rocketCountColor);
    EXPECT_EQ(UI::rocketCountColor, (engine::Color{189.f / 255.f, 4.f / 255.f, 20.f / 255.f, 1.f}));

    for (int i = 0; i < 6; ++i)
        Plane().Fire({0.f, 2.f, -5.f});
    // No frame has passed since the shots: the count, the counter text and the switched-on
    // recharger are all updated within Fire itself.
    EXPECT_EQ(Plane().RocketCount(), 0);
    RocketRecharger& recharger = *RocketRecharger::GetInstance();
    EXPECT_TRUE(recharger.GetSceneObject().ActiveSelf());
    EXPECT_EQ(hud.rocketCountText->text, Base::Localization::Get("reload"));
    EXPECT_EQ(hud.rocketCountText->fontSize, 28.f);
    EXPECT_EQ(hud.rocketCountText->color, engine::Color::White());

    // While reloading a fire attempt only says there is nothing to fire.
    Plane().Fire({0.f, 2.f, -5.f});
    // The refused shot adds its own sound and leaves the launches at six.
    EXPECT_EQ(sounds->Count("Fighter_NoRockets"), 1);
    EXPECT_EQ(sounds->Count("Fighter_RocketLaunch"), 6);

    Advance(2.5f);
    // 2.5 s of a 5 s reload is 0.5. The tolerance of 0.02 allows 0.1 s, a few frames either way.
    EXPECT_NEAR(recharger.progressBar->fillAmount, 0.5f, 0.02f);
    Advance(2.6f);
    EXPECT_FALSE(recharger.GetSceneObject().ActiveSelf());
    // The expected number is read from the plane's mounts, so the check follows the scene if
    // mounts are added or removed.
    const int mounts = Plane().rocketHolders->ChildCount();
    EXPECT_EQ(Plane().RocketCount(), mounts);
    EXPECT_EQ(hud.rocketCountText->text, std::to_string(mounts));
    EXPECT_EQ(hud.rocketCountText->fontSize, 70.f);
}

TEST_F(AirStrikeFire, ARocketTurnsItsNoseToTheTargetAndFliesAnEasedPath) {
    LoadAndStart();
    // The front rocket is the next to be launched, so the reference is taken before the shot.
    Rocket& rocket = *Plane().rockets.front().Get();
    const glm::vec3 from = rocket.Node().Position();
    // Level with the rocket and four units to its right, which makes the expected turn exactly a
    // quarter.
    const glm::vec3 to = from + glm::vec3(4.f, 0.f, 0.f);
    Plane().Fire({to.x, to.y, -5.f});
    // Turned by -90 degrees: the picture's up now points along +x.
    EXPECT_NEAR(rocket.Node().Up().x, 1.f, 1e-4f);
    EXPECT_NEAR(rocket.Node().Up().y, 0.f, 1e-4f);
    ASSERT_TRUE(rocket.body);

    // Progress runs from the next frame: 15 frames are 0.25 s, half-way in time and in space.
    world.Frames(15);
    EXPECT_NEAR(rocket.Node().Position().x, (from.x + to.x) * 0.5f, 0.01f);
    // The body stays out of the simulation for most of the flight, so the rocket cannot hit what
    // it merely passes over.
    EXPECT_FALSE(rocket.body->Simulated());
    world.Frames(10); // 0.417 s
    EXPECT_FALSE(rocket.body->Simulated());
    // Off at 0.417 s and on at 0.45 s: the body joins the simulation only for about the last tenth
    // of the flight.
    world.Frames(2); // 0.45 s
    EXPECT_TRUE(rocket.body->Simulated());
}

TEST_F(AirStrikeFire, APressHeldWhileTheFirstBaseFallsDoesNotDisableTheNextGame) {
    StartAndArrive();
    EnemyBase* base = Bases().front();
    // Low enough for one rocket to destroy the base.
    base->health(20);
    Input().PointerDown(kPress);
    world.StepFrame();
    ASSERT_TRUE(Aim::isActive);
    // Fired directly, not by the press, so the base falls while the finger is still down.
    FireAndLand(Target(base->Node().Position()));
    ASSERT_TRUE(Game::GetInstance()->isBaseDestroyed);
    Input().PointerUp(kPress); // fire is off: this release is never handled
    world.StepFrame();
    EXPECT_FALSE(Aim::isActive) << "switching fire off took the held press's marker away";

    // The touch state is held by the class and survives the change of scene. A marker flag or end
    // callback left from the interrupted press would block or disturb the next game.
    LoadAndStart();
    EXPECT_FALSE(Aim::isActive);
    EXPECT_FALSE(TouchGlass::HasOnTouchEnd());
    // One frame over half a second, which proves that pressing works again.
    Hold(kPress, 31);
    EXPECT_EQ(FlyingRockets().size(), 1u);
}

} // namespace
} // namespace Exterminator::test
