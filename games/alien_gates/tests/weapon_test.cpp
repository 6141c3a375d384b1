// The guns: the state table, heat and cooling figures, the overheat lock, the repair, the trigger button's and
// the repair panel's steps, and the gun positions for two screen shapes.
#include "games/alien_gates/laser.h"
#include "games/alien_gates/tests/alien_gates_fixture.h"
#include "games/alien_gates/ui_btn_shoot.h"
#include "games/alien_gates/ui_panel_repear.h"

namespace quasoid::test {
namespace {

// Steps whose sums are exact in binary, so "after 10 s" means exactly that.
constexpr float kDt = 1.f / 64.f;

// Each test starts from a freshly loaded, running game and moves time on by hand, so its results
// depend on step counts and not on the clock.
class AlienGatesWeapon : public AlienGatesTest {
protected:
    void SetUp() override { LoadAndStart(); }
    // Turns seconds into whole steps. The added half rounds to the nearest count before the cast
    // truncates: 10 s is 640 steps, and 10 s less one kDt is 639.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i)
            world.Step(kDt);
    }
    // Dereferences the gun unchecked, so the game must be loaded first, which SetUp does.
    WeaponOneHand& Left() { return *Guns().leftWeapon; }
    WeaponOneHand& Right() { return *Guns().rightWeapon; }
};

TEST_F(AlienGatesWeapon, StateTable) {
    using S = WeaponState;
    // One row: act drives the guns through their public calls, then both states are compared, so
    // an effect on the wrong gun shows too.
    struct Case {
        const char* name;
        std::function<void(AlienGatesWeapon&)> act;
        S left, right;
    };
    const std::vector<Case> cases = {
        {"press fires", [](AlienGatesWeapon& t) { t.Guns().OnShootingBtnDown(true); }, S::Shooting, S::Ready},
        {"release stops",
         [](AlienGatesWeapon& t) {
             t.Guns().OnShootingBtnDown(true);
             t.Guns().OnShootingBtnUp(true);
         },
         S::Ready, S::Ready},
        {"broken stays broken on release",
         [](AlienGatesWeapon& t) {
             // The first argument picks the gun, false being the right one. Neither the press nor
             // the release that follows may turn Broken into another state.
             t.Guns().Broke(false, true);
             t.Guns().OnShootingBtnDown(false);
             t.Guns().OnShootingBtnUp(false);
         },
         S::Ready, S::Broken},
        {"no fire during a repair",
         [](AlienGatesWeapon& t) {
             // No time is stepped in this row, so the repair is still running when the trigger is
             // pressed.
             t.Guns().StartRepear(nullptr);
             t.Guns().OnShootingBtnDown(true);
         },
         S::Ready, S::Ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one world, so both guns and the repair timer are put back to idle first.
        // Otherwise a row would inherit the state left by the one before.
        Guns().leftWeapon->SetState(S::Ready);
        Guns().rightWeapon->SetState(S::Ready);
        Guns().repearTimer = 0.f;
        c.act(*this);
        EXPECT_EQ(Left().state, c.left);
        EXPECT_EQ(Right().state, c.right);
    }
}

// Heat rises by 1 a second here. After 639 steps it is 9.984 and the gun still fires; step 640
// makes it exactly 10 and locks it.
TEST_F(AlienGatesWeapon, TenSecondsOfFireOverheatOnTheFrameThatReachesTen) {
    Guns().OnShootingBtnDown(true);
    Run(10.f - kDt);
    EXPECT_EQ(Left().state, WeaponState::Shooting);
    world.Step(kDt);
    EXPECT_EQ(Left().state, WeaponState::Overheated);
    EXPECT_FLOAT_EQ(Left().warmValue, WeaponOneHand::WARM_MAX);
    EXPECT_FLOAT_EQ(Left().warmDelay, 3.f);
    EXPECT_TRUE(Hud().btnLeft->warmText->GetSceneObject().ActiveSelf());
    Laser& laser = *Left().laser.Get();
    EXPECT_TRUE(laser.smoke->ActiveSelf());
    EXPECT_TRUE(laser.glow->ActiveSelf());
    EXPECT_FALSE(laser.drawing);
    EXPECT_EQ(sounds->Count("stop:1"), 1);
    EXPECT_EQ(sounds->Count("Quasoid_UIOverheatL"), 1);
    // Locked for 3 s: the heat holds, then the gun is ready and cools.
    Run(3.f - kDt);
    // 191 of the lock's 192 steps have run. The heat must not have dropped yet, as cooling waits
    // for the lock to end.
    EXPECT_EQ(Left().state, WeaponState::Overheated);
    EXPECT_FLOAT_EQ(Left().warmValue, 10.f);
    world.Step(kDt);
    EXPECT_EQ(Left().state, WeaponState::Ready);
    EXPECT_FALSE(laser.glow->ActiveSelf());
    // The press at the start was never released, yet the gun came back as Ready. A second press
    // without a release between them must be enough to fire.
    Guns().OnShootingBtnDown(true);
    EXPECT_EQ(Left().state, WeaponState::Shooting) << "the held trigger did not resume; a fresh press does";
}

TEST_F(AlienGatesWeapon, HeatFiveCoolsAtAboutOnePointTwoThreeASecond) {
    Guns().OnShootingBtnDown(false);
    Run(5.f);
    Guns().OnShootingBtnUp(false);
    EXPECT_FLOAT_EQ(Right().warmValue, 5.f);
    world.Step(kDt);
    // Heat lost in one step, divided by the step length, gives the rate per second: about 0.0193 /
    // (1/64) = 1.233. Measuring the very first step after the release also shows that there is no
    // delay.
    EXPECT_NEAR((5.f - Right().warmValue) / kDt, 5.f / 6.f + 0.4f, 1e-3f) << "cooling starts at once";
    EXPECT_NEAR(5.f / 6.f + 0.4f, 1.2333f, 1e-4f);
}

// The repair starts with the left gun overheated and the right one broken, so one run covers both
// ways out of a lock.
TEST_F(AlienGatesWeapon, RepairEndsBothGunsReadyAfterTenSecondsEvenOverheatedOrBroken) {
    Guns().OnShootingBtnDown(true);
    Run(10.f);
    ASSERT_EQ(Left().state, WeaponState::Overheated);
    Guns().Broke(false, true);
    int completed = 0;
    Guns().StartRepear([&] { ++completed; });
    // 3.5 s is past the left gun's 3 s lock but well inside the 10 s repair, so the lock's end is
    // seen on its own.
    Run(3.5f);
    EXPECT_EQ(Right().state, WeaponState::Broken) << "an overheat lock running out does not mend a broken gun";
    // Stops one step short of 10 s. With the single step below, this pins the callback to the last
    // step and shows that it runs once.
    Run(10.f - 3.5f - kDt);
    EXPECT_TRUE(Guns().IsRepearing());
    EXPECT_EQ(completed, 0);
    world.Step(kDt);
    EXPECT_FALSE(Guns().IsRepearing());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Left().state, WeaponState::Ready);
    EXPECT_EQ(Right().state, WeaponState::Ready);
    EXPECT_EQ(sounds->Count("Quasoid_UIEndRepear"), 1);
}

TEST_F(AlienGatesWeapon, FillStepsOfTheHeatAndTheRepairProgress) {
    UIBtnShoot& btn = *Hud().btnLeft.Get();
    btn.SetWarmValue(0.5f);
    EXPECT_FLOAT_EQ(btn.GetCurrentWarmValue(), 24.f / 48.f);
    // 0.999 * 48 = 47.95, which floors to 47: the bar is full only at a value of 1.
    btn.SetWarmValue(0.999f);
    EXPECT_FLOAT_EQ(btn.GetCurrentWarmValue(), 47.f / 48.f);
    UIPanelRepear& panel = *Hud().panelRepear.Get();
    panel.SetRepearTimer(0.99f);
    // The repair bar floors in the same way, with 22 steps: 0.99 * 22 = 21.78 gives 21.
    EXPECT_FLOAT_EQ(panel.progressImgFill->fillAmount, 21.f / 22.f);
    // A firing gun ticks once per step it climbs.
    sounds->played.clear();
    // The tick compares the new fill with the one last set, so the 47/48 left from above is
    // cleared before counting.
    btn.SetWarmValue(0.f);
    Guns().OnShootingBtnDown(true);
    Run(1.f);
    EXPECT_EQ(sounds->Count("Quasoid_UIWarmAddL"), 4) << "1 s of fire is 4.8 of the 48 steps";
}

// The position comes from the aspect ratio and side alone, so no world is loaded. The right gun
// must mirror the left in x and share its y and z.
TEST(AlienGatesGuns, RestPositionsForAWideAndAFourByThreeScreen) {
    struct Case {
        float aspect;
        glm::vec3 left;
    };
    for (const Case& c : {Case{2.37f, {-5.7f, -0.9f, 4.95f}}, Case{4.f / 3.f, {-3.25f, -1.3f, 4.95f}}}) {
        for (bool left : {true, false}) {
            const glm::vec3 p = Laser::RestPosition(c.aspect, left);
            EXPECT_NEAR(p.x, left ? c.left.x : -c.left.x, 0.01f) << c.aspect;
            EXPECT_NEAR(p.y, c.left.y, 0.01f) << c.aspect;
            EXPECT_FLOAT_EQ(p.z, 4.95f);
        }
    }
}

} // namespace
} // namespace quasoid::test
