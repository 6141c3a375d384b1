// The fight: shots through the screen centre every half second while a trigger is held, kills and the end panel,
// hits on the player with their cracks, breakdowns and repairs, the damage flash's direction, the gates' timing.
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "games/alien_gates/gate_spawn.h"
#include "games/alien_gates/object_hub.h"
#include "games/alien_gates/tests/alien_gates_fixture.h"
#include "games/alien_gates/ui_btn_shoot.h"
#include "games/alien_gates/ui_damage.h"
#include "games/alien_gates/ui_panel_final.h"
#include "games/alien_gates/ui_panel_info.h"
#include "games/alien_gates/ui_panel_repear.h"

namespace quasoid::test {
namespace {

// A started fight with the guns in place and no gates, so the aliens present are the ones a test
// puts there itself.
class AlienGatesFight : public AlienGatesTest {
protected:
    void SetUp() override {
        // The spawner's gates would release aliens that stray into the line of fire and shoot at the player:
        // it is switched off before the fight's first frame, on which it would open its first gate.
        Load();
        TheGame().StartGame();
        TheGame().GetComponent<GateSpawn>()->GameStarted = false;
        Advance(1.1f); // the guns slide in
    }
    // Lands exactly `times` hits. A shot hits by a one-in-ten draw, so a pass counts only if the
    // damage rose, and a hit takes about ten passes on average. Do not call it once the kill goal
    // is reached: hits are ignored then, the damage never rises and the loop does not end.
    void HitPlayer(int times) {
        engine::SceneObject& shot = *AlienAhead().GetSceneObject().Find("Particle_gun_l");
        for (int i = 0; i < times;) {
            const int before = TheGame().player->damage;
            TheGame().ProcessPlayerHit(shot);
            i += TheGame().player->damage > before ? 1 : 0;
        }
    }
};

TEST_F(AlienGatesFight, ShotsComeEveryHalfSecondWhileATriggerIsHeldAndTwoHitsKill) {
    Alien& alien = AlienAhead();
    Guns().OnShootingBtnDown(true);
    Guns().OnShootingBtnDown(false); // both triggers: still one shot per half second
    // Steps of 1/64 s sum exactly: 32 of them are 0.5 s, not yet strictly more than half a second.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            world.Step(1.f / 64.f);
    };
    // 32 / 64 is exactly 0.5 s and the delay must be exceeded, so the shot falls on step 33. A
    // step of 1/60 s has no exact float value and would leave the border case to rounding.
    frames(32);
    EXPECT_EQ(alien.health, 40);
    frames(1);
    // A hit takes 25 of the 40 health, leaving 15, so the second one kills.
    EXPECT_EQ(alien.health, 15);
    // The delay restarts from zero and does not keep the 1/64 s of excess, so the next shot again
    // needs 33 steps.
    EXPECT_EQ(TheGame().shotDelay, 0.f);
    frames(32);
    EXPECT_EQ(alien.health, 15);
    frames(1);
    EXPECT_EQ(alien.state, Alien::State::Destroyed);
    EXPECT_EQ(TheGame().player->enemyFrag, 1);
    EXPECT_EQ(Hud().aliensCountText->text, "1/10");
}

// Without a gyroscope sensor a press on the sky fires: the left gun first, the right one once the left overheats
// under the held press; a press on a trigger button is the button's alone.
TEST_F(AlienGatesFight, APressOnTheSkyFiresAndHandsOverToTheOtherGunWhenOneOverheats) {
    engine::Input& input = engine::Input::Of(world);
    const glm::vec2 screen(engine::RenderService::Of(world).ScreenSize());
    const glm::vec2 sky = screen * glm::vec2(0.5f, 0.6f);
    input.PointerDown(sky);
    world.StepFrame();
    EXPECT_TRUE(Guns().leftWeapon->IsShooting());
    EXPECT_FALSE(Guns().rightWeapon->IsShooting());
    Advance(10.1f);
    EXPECT_TRUE(Guns().leftWeapon->IsOverheated());
    EXPECT_TRUE(Guns().rightWeapon->IsShooting()) << "the right gun takes over while the press goes on";
    input.PointerUp(sky);
    world.StepFrame();
    EXPECT_FALSE(Guns().IsShooting());
    const glm::vec2 trigger = Hud().btnRight->GetComponent<engine::ui::RectTransform>()->ScreenCenter();
    input.PointerDown(trigger);
    world.StepFrame();
    EXPECT_TRUE(Guns().rightWeapon->IsShooting());
    EXPECT_FALSE(Guns().leftWeapon->IsShooting()) << "the press is the button's, not the sky's";
    input.PointerUp(trigger);
    world.StepFrame();
}

TEST_F(AlienGatesFight, TenKillsShowTheEndPanelAndStopTheFiring) {
    // Ten kills take 16 s of fire, and 10 s of it overheat a gun: the right gun takes over half-way.
    Guns().OnShootingBtnDown(true);
    for (int kill = 0; kill < 10; ++kill) {
        // Five kills at 1.6 s each are 8 s of fire, which keeps the left gun below its 10 s limit;
        // the right gun then fires for another 8 s.
        if (kill == 5) {
            Guns().OnShootingBtnUp(true);
            Guns().OnShootingBtnDown(false);
        }
        AlienAhead();
        // Two shots need a little over 1 s, so 1.6 s leaves a margin for the kill.
        Advance(1.6f);
    }
    EXPECT_EQ(TheGame().player->enemyFrag, 10);
    EXPECT_EQ(Hud().aliensCountText->text, "10/10");
    UIPanelFinal& panel = *Hud().panelFinal.Get();
    EXPECT_TRUE(panel.GetSceneObject().ActiveSelf());
    Alien& spare = AlienAhead();
    // Two seconds would be time enough for several shots, so untouched health means that the
    // firing has stopped even though the trigger is still held.
    Advance(2.f);
    EXPECT_EQ(spare.health, 40) << "no eleventh kill";
    EXPECT_EQ(panel.state, UIPanelFinal::State::Show);
    const int damage = TheGame().player->damage;
    // Fifty tries, because a single shot misses nine times in ten: if hits still counted, all
    // fifty would miss with a chance of only about 0.5 percent.
    for (int i = 0; i < 50; ++i)
        TheGame().ProcessPlayerHit(*spare.GetSceneObject().Find("Particle_gun_l"));
    EXPECT_EQ(TheGame().player->damage, damage) << "hits are ignored once the goal is reached";
}

TEST_F(AlienGatesFight, HitsAddCracksBreakAGunAtThirtyAndRepairThemselvesAtThirtyFive) {
    UIDamage& damage = *Hud().panelDamage.Get();
    // One crack comes with every third hit, so the expected counts are the hits divided by 3,
    // rounded down: 3 gives 1, 20 gives 6, 30 gives 10 and 33 gives 11.
    HitPlayer(3);
    EXPECT_EQ(damage.CrackCount(), 1);
    HitPlayer(17);
    EXPECT_EQ(damage.CrackCount(), 6);
    EXPECT_TRUE(Hud().panelRepear->IsShown()) << "20 hits ask for a repair";
    HitPlayer(10);
    // Either gun may be the one that breaks, so the test reads one and requires the other to
    // differ.
    const bool leftBroken = Guns().leftWeapon->IsBroken();
    EXPECT_NE(leftBroken, Guns().rightWeapon->IsBroken()) << "exactly one gun breaks at 30";
    EXPECT_EQ(damage.CrackCount(), 10);
    HitPlayer(5);
    EXPECT_EQ(damage.CrackCount(), 11) << "33 adds one; the repair starts at 35";
    EXPECT_TRUE(Guns().leftWeapon->IsBroken());
    EXPECT_TRUE(Guns().rightWeapon->IsBroken());
    EXPECT_TRUE(Guns().IsRepearing());
    EXPECT_EQ(sounds->Count("Quasoid_UIStartAutoRepear"), 1);
    // These hits take the damage from 35 to 39, past 36 and 39, where two more cracks would
    // otherwise appear.
    HitPlayer(4);
    EXPECT_EQ(damage.CrackCount(), 11) << "hits during a repair add no cracks";
    Advance(10.f + 0.4f); // the repair, then the cracks' 1/3 s fade
    EXPECT_EQ(TheGame().player->damage, 0);
    EXPECT_FALSE(Guns().leftWeapon->IsBroken());
    EXPECT_EQ(damage.CrackCount(), 0) << "the repair fades the cracks away";
}

TEST_F(AlienGatesFight, ARepairFromTheButtonCarriesDamagePastThirtyAndThirtyFiveWithoutEffect) {
    HitPlayer(20);
    TheGame().OnRepearBtnPress();
    // The damage goes from 20 to 36 while the repair runs, crossing both 30, where a gun would
    // break, and 35, where the automatic repair would start with its sound.
    HitPlayer(16);
    EXPECT_FALSE(Guns().leftWeapon->IsBroken());
    EXPECT_FALSE(Guns().rightWeapon->IsBroken());
    EXPECT_EQ(sounds->Count("Quasoid_UIStartAutoRepear"), 0);
    Advance(10.1f);
    EXPECT_EQ(TheGame().player->damage, 0);
}

TEST_F(AlienGatesFight, TheDamageFlashComesFromTheSideAndTheHalfTheShotCameFrom) {
    UIDamage& damage = *Hud().panelDamage.Get();
    const glm::vec2 screen(engine::RenderService::Of(world).ScreenSize());
    struct Case {
        glm::vec2 at;
        bool l, r, u, d;
    };
    // Positions are fractions of the screen, with y growing upwards. The last case fixes the tie:
    // a shot from the exact centre counts as left and down, so right and up need more than half.
    for (const Case& c : {Case{{0.2f, 0.9f}, true, false, true, false}, Case{{0.8f, 0.1f}, false, true, false, true},
                          Case{{0.5f, 0.5f}, true, false, false, true}}) {
        damage.PlayFxDamage(c.at * screen);
        engine::Animator& fx = *damage.fxDamage.Get();
        EXPECT_EQ(fx.GetBool("l"), c.l) << c.at.x;
        EXPECT_EQ(fx.GetBool("r"), c.r) << c.at.x;
        EXPECT_EQ(fx.GetBool("u"), c.u) << c.at.y;
        EXPECT_EQ(fx.GetBool("d"), c.d) << c.at.y;
    }
}

TEST_F(AlienGatesFight, AGateOpensAtOnceAndReleasesItsAliensAtItsInterval) {
    // Undoes the switch-off in SetUp, so this test gets the spawner's own first gate.
    TheGame().GetComponent<GateSpawn>()->GameStarted = true;
    world.StepFrame();
    ASSERT_EQ(Gates().size(), 1u) << "the first gate comes on the fight's first frame";
    Gate& gate = *Gates().front();
    world.StepFrame(); // the gate starts
    EXPECT_EQ(gate.state, Gate::State::OPEN);
    // The number of aliens differs from gate to gate, so the waiting time below is worked out from
    // it.
    const int c = gate.aliensCountMax;
    EXPECT_GE(c, 3);
    EXPECT_LE(c, 6);
    Advance(4.05f);
    EXPECT_EQ(gate.state, Gate::State::SPAWN);
    EXPECT_EQ(gate.aliensCount, 1) << "the first alien comes at once";
    // After the first alien, c - 1 more follow at intervals of c seconds: 3 aliens need 3 * 2 = 6
    // s and 6 aliens need 6 * 5 = 30 s. The extra 0.1 s gets past the last border.
    Advance(static_cast<float>(c) * static_cast<float>(c - 1) + 0.1f);
    EXPECT_EQ(gate.aliensCount, c);
    EXPECT_EQ(gate.state, Gate::State::CLOSE);
}

// An alien flies its six waypoints and stops to fire at four of them (after the first, before the last), then
// teleports away. Parked with every waypoint where it is, it goes through the whole flight in place.
TEST_F(AlienGatesFight, AnAlienStopsToAttackFourTimesThenTeleports) {
    Alien& parked = AlienAhead();
    engine::SceneObject& ship = parked.GetSceneObject();
    const engine::Handle<Alien> alien = parked.HandleAs<Alien>();
    std::vector<int> attacksAt; // the waypoint each attack flies on to
    Alien::State last = parked.state;
    bool teleported = false;
    for (int frame = 0; frame < 60 * 20 && alien.Get(); ++frame) {
        world.StepFrame();
        const Alien* a = alien.Get();
        if (!a)
            break;
        if (a->state != last && a->state == Alien::State::Attack)
            attacksAt.push_back(a->currentPoint);
        teleported = teleported || a->state == Alien::State::Teleport;
        last = a->state;
    }
    EXPECT_EQ(attacksAt, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_TRUE(teleported);
    EXPECT_FALSE(alien.Get()) << "gone after its teleport";
    EXPECT_FALSE(ship.ActiveSelf()) << "back in the pool";
}

TEST_F(AlienGatesFight, AnAlienHitOnceSurvivesAndATeleportingOneIgnoresShots) {
    Alien& a = AlienAhead();
    // Hit reports whether the shot killed, not whether it landed: the first takes the health from
    // 40 to 15 and still returns false.
    EXPECT_FALSE(a.Hit(a.Node().Position()));
    EXPECT_EQ(a.health, 15);
    EXPECT_TRUE(a.Hit(a.Node().Position()));
    Alien& b = AlienAhead(500.f);
    b.state = Alien::State::Teleport;
    EXPECT_FALSE(b.Hit(b.Node().Position()));
    EXPECT_EQ(b.health, 40);
}

TEST_F(AlienGatesFight, AnEffectWhoseLifeIsOverServesTheNextOfItsKindAndTwoAliveAreTwo) {
    ObjectHub& hub = *ObjectHub::GetInstance();
    // Counts the particle systems on objects named like the pooled source, so copies must keep its
    // name. The source and the unused spares are included unless activeOnly is set, so the checks
    // compare with counts taken beforehand.
    const auto fxOfKind = [&](bool activeOnly) {
        std::vector<engine::ParticleSystem*> all;
        for (engine::ParticleSystem* p : world.FindObjectsOfType<engine::ParticleSystem>(!activeOnly))
            if (p->GetSceneObject().Name() == hub.Get(ObjectHub::ObjectType::FX_ALIEN_HIT)->Name())
                all.push_back(p);
        return all.size();
    };
    const size_t made = fxOfKind(false);
    const size_t shown = fxOfKind(true);
    hub.CreateFx(ObjectHub::ObjectType::FX_ALIEN_HIT, {0.f, 0.f, 10.f});
    hub.CreateFx(ObjectHub::ObjectType::FX_ALIEN_HIT, {1.f, 0.f, 10.f});
    EXPECT_EQ(fxOfKind(true), shown + 2) << "two alive are two copies";
    EXPECT_EQ(fxOfKind(false), made) << "the spares made with the hub serve them";
    // Just past the life of an effect, so Update has put both copies away.
    Advance(ObjectHub::kEffectLife + 0.1f);
    EXPECT_EQ(fxOfKind(true), shown);
    hub.CreateFx(ObjectHub::ObjectType::FX_ALIEN_HIT, {2.f, 0.f, 10.f});
    EXPECT_EQ(fxOfKind(false), made) << "an effect that is over is used again";
    EXPECT_EQ(fxOfKind(true), shown + 1);
    // More alive at once than there are spares: the hub makes another copy rather than hand out a live one.
    const int spares = ObjectHub::Resources().at(ObjectHub::ObjectType::FX_ALIEN_HIT).spares;
    // One effect is still alive here, so asking for as many as there are spares goes one over:
    // with 8 spares, 9 are alive and the last needs a new copy.
    for (int i = 0; i < spares; ++i)
        hub.CreateFx(ObjectHub::ObjectType::FX_ALIEN_HIT, {3.f, 0.f, 10.f});
    EXPECT_EQ(fxOfKind(true), shown + 1 + static_cast<size_t>(spares));
}

TEST_F(AlienGatesFight, AMessagePanelPutAwayIsShownAgainFromItsFirstFrame) {
    UI& hud = *UI::Instance();
    const auto panels = [&](bool activeOnly) { return world.FindObjectsOfType<UIPanelInfo>(!activeOnly); };
    const auto x = [](UIPanelInfo* p) { return p->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x; };
    hud.ShowInfoMesage("one");
    Advance(0.25f);
    ASSERT_EQ(panels(true).size(), 1u);
    UIPanelInfo* first = panels(true).front();
    // The position 0.25 s into the first slide is the reference; the reused panel must be at the
    // same place after the same time.
    const float halfWay = x(first);
    hud.ShowInfoMesage("two", " and more");
    EXPECT_EQ(panels(true).size(), 2u) << "a panel on screen is not taken for the next message";
    Advance(4.f);
    EXPECT_TRUE(panels(true).empty());
    // Taken after two messages were on screen together, so both panels are in the count and the
    // third message must not add to it.
    const size_t made = panels(false).size();
    hud.ShowInfoMesage("three");
    Advance(0.25f);
    ASSERT_EQ(panels(true).size(), 1u);
    UIPanelInfo* again = panels(true).front();
    EXPECT_EQ(panels(false).size(), made) << "a put-away panel serves the next message";
    EXPECT_FLOAT_EQ(x(again), halfWay) << "it slides in from the start";
    // Full opacity and the new text show that nothing from the end of the earlier showing is left
    // on the panel.
    EXPECT_FLOAT_EQ(again->GetComponent<engine::ui::CanvasGroup>()->alpha, 1.f);
    EXPECT_EQ(again->txtMessage.Get()->text, "three");
}

} // namespace
} // namespace quasoid::test
