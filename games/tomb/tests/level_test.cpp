// The level as laid out from the start record: the template table, where every object stands, how the traps,
// the hero and the camera are placed and move, and a start record the corridor cannot restore.
#include <cmath>

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "games/tomb/res_hub.h"
#include "games/tomb/tests/tomb_fixture.h"

namespace Sapper::test {
namespace {

using R = ResHub::ResType;

// With `parent` true this reads the object above the animator's own, which is where the totem
// checks look; traps and the door are read directly.
glm::vec3 LocalOf(const engine::Handle<engine::Animator>& a, bool parent) {
    engine::SceneObject& o = a.Get()->GetSceneObject();
    return (parent ? *o.Parent() : o).GetTransform().LocalPosition();
}
// Allows 1e-4 on x and y, where sums of steps and offsets round, but wants z to be exactly 0.
void ExpectAt(glm::vec3 got, glm::vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_EQ(got.z, 0.f) << what;
}

TEST_F(TombTest, EveryTemplateLoadsByItsPath) {
    Load();
    ResHub* hub = ResHub::GetInstance();
    ASSERT_NE(hub, nullptr);
    for (int i = 0; i < ResHub::kResTypeCount; ++i) {
        const auto id = static_cast<R>(i);
        EXPECT_NE(hub->Get(id), nullptr) << ResHub::PathOf(id);
        // Holds only if loading a path again yields the same template and not a new one.
        EXPECT_EQ(hub->Get(id), engine::Templates::Load(ResHub::PathOf(id)));
    }
    EXPECT_STREQ(ResHub::PathOf(R::TRAP), "Game/prefabs/trap_");
}

TEST(TombBackground, OneBlockPerTwoAndAHalfStepsStartingOneBehind) {
    // The counts equal size / 2.5 rounded down, plus 2: size 5 gives 2 + 2, size 4 gives 1 + 2 and
    // size 1 gives 0 + 2.
    for (auto [size, blocks] : {std::pair{5, 4}, std::pair{4, 3}, std::pair{1, 2}}) {
        TombHarness h;
        h.Start(Fresh(size));
        EXPECT_EQ(h.CountOf("back"), blocks) << size;
        EXPECT_EQ(h.CountOf("floor"), blocks) << size;
        EXPECT_EQ(h.CountOf("wall"), blocks) << size;
        EXPECT_EQ(h.CountOf("fx_dust"), blocks) << size;
        EXPECT_EQ(h.CountOf("fx_wallfire"), blocks) << size;
    }
    TombHarness h;
    h.Start(Fresh(5));
    // Blocks are made from the far end back: k = 2, 1, 0, -1.
    engine::SceneObject& root = h.G().GetSceneObject();
    // Filled in child order, so backs[i] and walls[i] belong to block k = 2 - i.
    std::vector<glm::vec3> backs, walls;
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::SceneObject& c = root.GetChild(i);
        if (c.Name() == "back")
            backs.push_back(c.GetTransform().LocalPosition());
        if (c.Name() == "wall")
            walls.push_back(c.GetTransform().LocalPosition());
    }
    ASSERT_EQ(backs.size(), 4u);
    // Each expected place is k * (15, 7.5) plus an offset for the kind of object: block k = 2
    // starts from (30, 15) and ends at (28.93, 14.43).
    ExpectAt(backs[0], {30.f - 1.07f, 15.f - 0.57f}, "block k=2");
    ExpectAt(backs[3], {-15.f - 1.07f, -7.5f - 0.57f}, "block k=-1");
    ExpectAt(walls[1], {15.f - 8.59f, 7.5f + 6.54f}, "wall k=1");
}

TEST_F(TombTest, TotemsTrapsDoorAndHeroStandAtTheirLayoutPositions) {
    Start(Fresh(5));
    for (int i = 0; i < 5; ++i) {
        const float s = static_cast<float>(i);
        // Places grow by (6, 3) per index from a fixed offset, so left totem 2 stands at (4.62,
        // 7.15).
        ExpectAt(LocalOf(TombPart().leftTombs[i], true), {6.f * s - 7.38f, 3.f * s + 1.15f}, "left totem");
        ExpectAt(LocalOf(TombPart().rightTombs[i], true), {6.f * s - 1.74f, 3.f * s - 1.65f}, "right totem");
        ExpectAt(LocalOf(TrapPart().traps[i], false), {6.f * s - 4.657f, 3.f * s - 0.155f}, "trap");
        ASSERT_NE(TrapPart().fx[i].Get(), nullptr);
    }
    ExpectAt(LocalOf(TombPart().door, false), {25.02f, 16.98f}, "door");
    EXPECT_EQ(HeroPart().startPos, glm::vec3(-4.9f, -0.25f, 0.f));
    // CountOf looks only at the root's direct children, so fires placed under the door don't add
    // to the four that match the four blocks.
    EXPECT_EQ(CountOf("fx_wallfire"), 4) << "the door's two fires stand under the door";
    EXPECT_EQ(TombPart().door.Get()->GetSceneObject().ChildCount() > 0, true);
}

// Follows the opening along one clock: the camera flies for 4 s, while the hero waits 3 s and then
// walks for 1 s.
TEST_F(TombTest, AFreshWalkFliesBackFromTheFarEndAndTheHeroWalksIn) {
    Start(Fresh(5));
    const glm::vec3 start = Cam().startPos;
    EXPECT_EQ(start, glm::vec3(kCameraStartX, kCameraStartY, -10.f));
    const glm::vec3 far = start + 3.5f * Global::MovingDirection;
    EXPECT_NEAR(Cam().Node().LocalPosition().x, far.x, 0.01f);
    // The hero waits at (-10.9, -3.25); adding one step of (6, 3) must give his start.
    ExpectAt(HeroPart().hero.Get()->GetSceneObject().GetTransform().LocalPosition() + glm::vec3(6.f, 3.f, 0.f),
             {-4.9f, -0.25f}, "the hero one step back");
    Advance(0.5f);
    EXPECT_NEAR(Cam().ViewSize(), 4.5f, 0.05f) << "zooming in over the far end";
    // Just before 4 s the eased glide has less than 0.01 of its 21 units in x left, so the camera
    // already counts as back.
    Advance(3.45f);
    EXPECT_NEAR(Cam().Node().LocalPosition().x, start.x, 0.01f);
    // Passing 4 s ends both motions and sets the view size to exactly 5, which the next checks
    // rely on.
    Advance(0.2f);
    EXPECT_EQ(Cam().state, MovingCamera::State::Idle);
    EXPECT_FLOAT_EQ(Cam().ViewSize(), 5.f);
    EXPECT_EQ(HeroPart().state, Hero::State::Idle);
    ExpectAt(HeroPart().currentPos, {-4.9f, -0.25f}, "the hero on step 0 at 4 s");
    EXPECT_EQ(StateOf(TrapPart().traps[0]), "Go_trap_down");
}

TEST_F(TombTest, TrapsRiseBehindAndLowerAheadOfTheHero) {
    Start(Fresh(5));
    Advance(5.f);
    // A resumed game at step 2 (as the driver would place it).
    Trap& trap = TrapPart();
    // Resetting currentPos by hand makes SetPos(3) a change of step; the repeated call further
    // down gets the static state without a wait.
    trap.currentPos = 0;
    trap.SetPos(3);
    // The two waits pin the order: at 2.05 s trap 0 is rising while trap 3 has not begun to lower,
    // and by 2.55 s it has.
    Advance(2.05f);
    EXPECT_EQ(StateOf(trap.traps[0]), "Go_trap_up");
    EXPECT_NE(StateOf(trap.traps[3]), "Go_trap_down");
    Advance(0.5f);
    EXPECT_EQ(StateOf(trap.traps[3]), "Go_trap_down");
    trap.SetPos(3);
    EXPECT_EQ(StateOf(trap.traps[3]), "Go_trap_down_static") << "the same step again: lowered at once";
}

TEST(TombResumed, HeroAndCameraArePlacedOnTheStepAtOnce) {
    TombHarness resumed;
    std::vector<int> s = Fresh(5);
    // A 1 in a step's entry 1 stands for the right side: the checks below find that totem open and
    // the left one Closed. Steps 2 to 4 keep -1, not played.
    for (int k = 0; k < 2; ++k) {
        s[GameTurnEntity::RelicHunterEntry(k, 0)] = 0;
        s[GameTurnEntity::RelicHunterEntry(k, 1)] = 1;
    }
    resumed.Start(s);
    // Two steps are (12, 6), which puts the hero at (7.1, 5.75).
    const glm::vec3 two = 2.f * Global::MovingDirection;
    EXPECT_EQ(resumed.Cam().Node().LocalPosition(), resumed.Cam().startPos + two);
    ExpectAt(resumed.HeroPart().currentPos, glm::vec2(-4.9f, -0.25f) + glm::vec2(two), "hero on step 2");
    EXPECT_EQ(TombHarness::StateOf(resumed.TombPart().rightTombs[1]), "Go_totem_sfgood_static");
    EXPECT_EQ(TombHarness::StateOf(resumed.TombPart().leftTombs[1]), "Closed");
    resumed.world.StepFrame();
    resumed.world.StepFrame();
    EXPECT_EQ(TombHarness::StateOf(resumed.TombPart().fxLightRight), "God_light_start")
        << "step 2 lit on the next frame";
    // With 2 steps done, neither SetPos starts an opening motion, so the camera must still match
    // exactly after 3 s.
    resumed.Advance(3.f);
    EXPECT_EQ(resumed.Cam().Node().LocalPosition(), resumed.Cam().startPos + two) << "nobody moves";
}

// The extra slot makes 11, which cannot be split into pairs. The level still gets its five steps,
// but even the entries set for step 0 open nothing.
TEST_F(TombTest, AnOddStartRecordLeavesEveryTotemClosed) {
    std::vector<int> s = Fresh(5);
    s[0] = 1;
    s[1] = 0;
    s.push_back(-1);
    Start(s);
    ASSERT_EQ(TombPart().leftTombs.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(StateOf(TombPart().leftTombs[i]), "Closed");
        EXPECT_EQ(StateOf(TombPart().rightTombs[i]), "Closed");
    }
}

TEST(TombView, APhoneShapedWindowWidensTheViewToKeepBothTotems) {
    TombHarness h(1, {720, 1280});
    h.Start(Fresh(5));
    // Waits out the 4 s fly-over, so the camera is back where step 0's totems should be in view.
    h.Advance(4.2f);
    engine::Camera& cam = *engine::Camera::Main();
    EXPECT_FLOAT_EQ(h.Cam().ViewSize(), 5.f);
    // The game's own size stays 5 while the real one grows to about 11.4, for a half-width of 6.4.
    EXPECT_GT(cam.orthographicSize, 5.f);
    for (auto* list : {&h.TombPart().leftTombs, &h.TombPart().rightTombs}) {
        const glm::vec3 p = (*list)[0].Get()->GetSceneObject().Parent()->GetTransform().Position();
        EXPECT_TRUE(cam.IsVisible(p)) << p.x;
    }
}

// With the game data's steps the level stands as soon as the game loads, under the info window, and the counter
// reads the walk ahead; the start record then only places it, building nothing twice.
TEST(TombPreview, TheLevelIsBuiltBeforeTheStartAndOnlyPlacedByIt) {
    TombHarness h;
    // Must be set before Load, whose setup callback copies it into the game.
    h.previewSteps = 5;
    h.Load();
    EXPECT_EQ(h.G().gameState, GameState::Load);
    EXPECT_EQ(h.CountOf("totem_l"), 5);
    EXPECT_EQ(h.CountOf("totem_r"), 5);
    EXPECT_EQ(h.Moves(), "0/5");
    h.G().StartGame();
    h.world.StepFrame();
    EXPECT_EQ(h.CountOf("totem_l"), 5) << "the start built no second corridor";
    EXPECT_EQ(h.G().gameState, GameState::AnimatingStart);
}

// The HUD as in the other games: the shared round exit cross in the top right corner, clear of the step counter,
// and drawn coin and crystal pictures rather than flat shapes.
TEST(TombHud, TheExitCrossSitsTopRightAndTheIconsArePictures) {
    for (glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        TombHarness h(12345, screen);
        h.Load();
        h.world.StepFrame();
        engine::SceneObject* canvas =
            h.Hud().GetSceneObject().Parent() ? h.Hud().GetSceneObject().Parent() : &h.Hud().GetSceneObject();
        engine::SceneObject* exit = canvas->Find("ShowExitWindow");
        ASSERT_NE(exit, nullptr);
        ASSERT_NE(exit->Find("Cross"), nullptr) << "the shared cross";
        const auto box = [](engine::SceneObject& o) {
            return o.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
        };
        const auto e = box(*exit);
        // The cross's left and lower edges must lie in the last quarter of each axis: past 960 of
        // 1280 and past 540 of 720.
        EXPECT_GT(e.x0, static_cast<float>(screen.x) * 0.75f);
        EXPECT_GT(e.y0, static_cast<float>(screen.y) * 0.75f) << "top right (origin bottom left)";
        const auto m = box(*canvas->Find("MovesPanel"));
        // Being clear on one axis is enough: the counter ends left of the cross or below it.
        EXPECT_TRUE(m.x1 <= e.x0 || m.y1 <= e.y0) << "the counter stands clear of the cross";
        for (const char* icon : {"BonusPanel/CoinIcon", "MovesPanel/StepIcon"}) {
            auto* image = canvas->Find(icon)->GetComponent<engine::ui::Image>();
            ASSERT_NE(image, nullptr) << icon;
            EXPECT_NE(image->sprite, nullptr) << icon;
        }
    }
}

} // namespace
} // namespace Sapper::test
