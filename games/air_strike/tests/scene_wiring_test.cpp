// The small wiring of the scene, one fresh scene per row: the propeller, flipped vehicles, the ground's shake,
// explosions and their sounds, the marker's place, gravity, the silence before the first game and the clouds.
#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/physics_world_2d.h"
#include "games/air_strike/aim.h"
#include "games/air_strike/clouds.h"
#include "games/air_strike/explosion.h"
#include "games/air_strike/ground_shaker.h"
#include "games/air_strike/rocket.h"
#include "games/air_strike/tests/air_strike_fixture.h"

namespace Exterminator::test {
namespace {

// A screen position in pixels, given to the harness as pointer input and later compared with the
// marker's node position.
constexpr glm::vec2 kPress{700.f, 500.f};
// A world position for Fire, at the same depth the fighter uses for a target aimed by touch.
constexpr glm::vec3 kOpenGround{0.f, 2.f, static_cast<float>(Fighter::AIM_Z)};

/// Steps until a rocket's explosion exists and has started (a flight takes half a second); null if none came.
Explosion* StepUntilExplosion(AirStrikeHarness& h) {
    // Sixty frames of 1/60 s make one second, twice the flight time, so a null result means that
    // no explosion came at all.
    for (int frame = 0; frame < 60; ++frame) {
        h.world.StepFrame();
        if (auto found = h.world.FindObjectsOfType<Explosion>(); !found.empty()) {
            h.world.StepFrame(); // its Start
            return found.front();
        }
    }
    return nullptr;
}

float DegreesBetween(glm::quat a, glm::quat b) {
    // The product is the turn that takes a to b, in a's own axes. Equal rotations give 0 degrees.
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

bool Same(glm::quat a, glm::quat b) {
    // A quaternion and its negative describe the same rotation, hence the absolute value. The
    // limit of 0.9999 allows about 1.6 degrees of difference, while a half turn away gives 0.
    return std::abs(glm::dot(a, b)) > 0.9999f;
}

// One check with the sentence that is printed when it fails. The check receives a harness with
// nothing loaded, so each one decides itself whether the scene is only loaded or also started.
struct Row {
    const char* what;
    std::function<void(AirStrikeHarness&)> check;
};

// A failed ASSERT returns from its own lambda only, so the rows after it still run.
const Row kRows[] = {
    {"the propeller turns 35 degrees about its vertical axis every frame, however long the frame",
     [](AirStrikeHarness& h) {
         // Loading without starting the game is enough here: the propeller already turns before
         // play begins.
         h.Load();
         engine::Transform& propeller = h.Plane().propeller->GetTransform();
         const glm::quat q0 = propeller.LocalRotation();
         h.world.Step(1.f / 60.f);
         const glm::quat q1 = propeller.LocalRotation();
         // This frame is three times as long as the one before. A turn scaled by time would give
         // 105 degrees here instead of 35.
         h.world.Step(1.f / 20.f);
         const glm::quat q2 = propeller.LocalRotation();
         EXPECT_NEAR(DegreesBetween(q0, q1), Fighter::PROPELLER_SPEED, 0.01f);
         EXPECT_NEAR(DegreesBetween(q1, q2), Fighter::PROPELLER_SPEED, 0.01f);
         // A turn about the vertical has an axis of (0, 1, 0) or (0, -1, 0), and the absolute
         // value accepts either sense.
         EXPECT_NEAR(std::abs(glm::axis(glm::inverse(q0) * q1).y), 1.f, 1e-4f);
     }},
    {"a flippable vehicle may face the other way; the others never do",
     [](AirStrikeHarness& h) {
         h.LoadAndStart();
         const glm::quat straight(1.f, 0.f, 0.f, 0.f);
         // A half turn about y, built from Euler angles in radians. It is compared through Same
         // because its sign may differ from that of the node's rotation.
         const glm::quat turned(glm::radians(glm::vec3(0.f, 180.f, 0.f)));
         int flipped = 0;
         for (EnemyVehicle* v : h.Vehicles()) {
             const glm::quat q = v->Node().LocalRotation();
             EXPECT_TRUE(Same(q, straight) || Same(q, turned)) << v->GetSceneObject().Name();
             if (Same(q, turned)) {
                 EXPECT_TRUE(v->IS_FLIPPABLE) << v->GetSceneObject().Name();
                 ++flipped;
             }
         }
         // Without this the loop would also pass if every vehicle stood straight, and flipping
         // would go untested.
         EXPECT_GT(flipped, 0);
     }},
    {"every explosion fires the ground's shake trigger",
     [](AirStrikeHarness& h) {
         h.LoadAndStart();
         engine::Animator* shaker = GroundShaker::GetAnimator();
         ASSERT_NE(shaker, nullptr);
         // Checked before the shot, so that the state found at the end can be put down to the
         // explosion.
         EXPECT_FALSE(shaker->IsInState("Shake"));
         h.Plane().Fire(kOpenGround);
         ASSERT_NE(StepUntilExplosion(h), nullptr);
         EXPECT_TRUE(shaker->IsInState("Shake"));
     }},
    {"an explosion plays the ground hit and is put away when its particle effect is over",
     [](AirStrikeHarness& h) {
         h.LoadAndStart();
         h.Plane().Fire(kOpenGround);
         Explosion* explosion = StepUntilExplosion(h);
         ASSERT_NE(explosion, nullptr);
         EXPECT_EQ(h.sounds->Count("Fighter_GroundHit"), 1);
         const auto* effect = explosion->GetSceneObject().GetComponentInChildren<engine::ParticleSystem>(true);
         ASSERT_NE(effect, nullptr);
         // A handle instead of a pointer, because the object may be destroyed by the time of the
         // last check. The handle then tests false instead of dangling.
         const auto object = explosion->GetSceneObject().GetHandle();
         // The explosion has already run for about one frame, so this stops roughly 0.03 s before
         // the effect ends. The 0.1 s below then carries it past the end.
         h.Advance(effect->duration - 0.05f);
         ASSERT_TRUE(object);
         EXPECT_TRUE(object.Get()->ActiveInHierarchy());
         h.Advance(0.1f);
         // Either outcome counts as put away: destroyed, or kept but switched off.
         EXPECT_TRUE(!object || !object.Get()->ActiveInHierarchy());
     }},
    {"a blast that is over serves the next rocket, and two blasts at once are two objects",
     [](AirStrikeHarness& h) {
         h.LoadAndStart();
         h.Plane().Fire(kOpenGround);
         Explosion* first = StepUntilExplosion(h);
         ASSERT_NE(first, nullptr);
         // Fired while the first blast is still going, one unit to the side, so that both are on
         // the ground together.
         h.Plane().Fire(kOpenGround + glm::vec3(1.f, 0.f, 0.f));
         h.Advance(Rocket::FLIGHT_TIME + 0.1f);
         const auto both = h.world.FindObjectsOfType<Explosion>();
         ASSERT_EQ(both.size(), 2u); // the first was still going: not handed out a second time
         EXPECT_NE(both[0], both[1]);
         h.Advance(2.f);
         // The search without an argument skips objects that are switched off, so empty means that
         // both blasts were put away, not that they were destroyed.
         EXPECT_TRUE(h.world.FindObjectsOfType<Explosion>().empty());
         h.Plane().Fire(kOpenGround);
         Explosion* again = StepUntilExplosion(h);
         ASSERT_NE(again, nullptr);
         // The old pointers are only compared, not followed. Which of the two is handed out again
         // is left open.
         EXPECT_TRUE(again == both[0] || again == both[1]);
         // No more made than the ground keeps.
         EXPECT_EQ(h.world.FindObjectsOfType<Explosion>(true).size(), static_cast<size_t>(Rocket::kExplosionCopies));
         // Three shots give three sounds, so a blast that is used again must play its sound again
         // too.
         EXPECT_EQ(h.sounds->Count("Fighter_GroundHit"), 3);
     }},
    {"a press puts the marker at the press point and plays the aim placement",
     [](AirStrikeHarness& h) {
         h.LoadAndStart();
         h.Input().PointerDown(kPress);
         h.world.StepFrame();
         const auto markers = h.world.FindObjectsOfType<Aim>();
         ASSERT_EQ(markers.size(), 1u);
         // The marker's node position is in screen pixels, so it compares directly with the press,
         // within half a pixel.
         const glm::vec3 at = markers.front()->Node().Position();
         EXPECT_NEAR(at.x, kPress.x, 0.5f);
         EXPECT_NEAR(at.y, kPress.y, 0.5f);
         EXPECT_EQ(h.sounds->Count("Fighter_AimPlacement"), 1);
     }},
    {"every load of rockets plays the recharge",
     [](AirStrikeHarness& h) {
         h.LoadAndStart();
         // Loading the rockets at the start of the game counts as the first recharge.
         EXPECT_EQ(h.sounds->Count("Fighter_RocketRecharge"), 1);
         // The last of these shots empties the plane, which is what begins the reload.
         for (int i = 0; i < Fighter::ROCKETS_MAX; ++i)
             h.Plane().Fire(kOpenGround);
         // Just over the five seconds a reload takes.
         h.Advance(5.2f);
         EXPECT_EQ(h.Plane().RocketCount(), Fighter::ROCKETS_MAX);
         EXPECT_EQ(h.sounds->Count("Fighter_RocketRecharge"), 2);
     }},
    {"nothing in the scene falls",
     [](AirStrikeHarness& h) {
         h.Load();
         EXPECT_EQ(h.world.GetService<engine::PhysicsWorld2D>().Gravity(), glm::vec2(0.f));
     }},
    {"the scene is silent until the first game of the run starts",
     [](AirStrikeHarness& h) {
         // The flag belongs to the class and outlives a scene, so an earlier game may have left it
         // on. It has to be cleared before the load for the silence to be tested.
         Game::isSoundEnabled = false;
         h.Load();
         h.Plane().Fire(kOpenGround); // no rocket is loaded yet: it asks for "NoRockets", which must not sound
         EXPECT_TRUE(h.sounds->played.empty());
         Game::GetInstance()->StartGame();
         // Starting the game is what turns the sound on, and the plane's loop must be heard from
         // that same call. Looped sounds are counted under a "loop:" prefix.
         EXPECT_TRUE(Game::isSoundEnabled);
         EXPECT_EQ(h.sounds->Count("loop:Fighter_PlaneSound"), 1);
     }},
    {"three to five clouds on screen at the start, and the stream's first just above it",
     [](AirStrikeHarness& h) {
         h.Load();
         Clouds& layer = *Clouds::GetInstance();
         int onScreen = 0, above = 0;
         engine::SceneObject& node = layer.GetSceneObject();
         for (int i = 0; i < node.ChildCount(); ++i) {
             if (!node.GetChild(i).ActiveSelf())
                 continue; // put away for reuse
             // A cloud is sorted by height alone: between the borders it is on screen, at
             // beyondTop it is the stream's first. One at another height is counted in neither
             // group.
             const float y = node.GetChild(i).GetTransform().Position().y;
             if (y >= layer.borderBottom - 0.1f && y <= layer.borderTop + 0.1f)
                 ++onScreen;
             else if (std::abs(y - layer.beyondTop) < 0.1f)
                 ++above;
         }
         EXPECT_GE(onScreen, 3);
         EXPECT_LE(onScreen, 5);
         EXPECT_EQ(above, 1);
     }},
};

TEST(AirStrikeWiring, EachRowOnAFreshScene) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // Built inside the loop, so each row gets a scene of its own and the harness is destroyed
        // before the next row begins.
        AirStrikeHarness harness;
        row.check(harness);
    }
}

} // namespace
} // namespace Exterminator::test
