// The parts around the fight: spawning, the ground's approach, the broadcast, clouds that leave the view, the
// touch surface's bookkeeping and the rocket counter.
#include <set>
#include <utility>

#include "base/localization.h"
#include "engine/render/shape_renderer.h"
#include "games/air_strike/clouds.h"
#include "games/air_strike/enemy_spawner.h"
#include "games/air_strike/event.h"
#include "games/air_strike/tests/air_strike_fixture.h"
#include "games/air_strike/touch_glass.h"
#include "games/air_strike/ui.h"
#include "minigame_framework/autodestructable.h"

namespace Exterminator::test {
namespace {

/// A scene with only a spawner, six points on the way and eight at the destination, and templates that mark
/// what they made.
struct SpawnScene {
    engine::test::TestWorld& world;
    // Points into the scene loaded last. Each load runs the builder again and replaces it, so read
    // it only after Load().
    EnemySpawner* spawner = nullptr;
    std::vector<glm::vec3> flight, destination;

    // The builder registered here captures this, so the object must stay where it is for as long
    // as the world may load "Spawn". shift moves the points along x, which lets a test tell the
    // points of two scenes apart.
    explicit SpawnScene(engine::test::TestWorld& w, float shift) : world(w) {
        world.Scenes().Register("Spawn", [this, shift](engine::Scene& s) {
            engine::SceneObject& ground = s.CreateObject("Ground");
            // Something already under Vehicles before spawning: the exact count in the test holds
            // only if the spawner clears it away.
            ground.CreateChild("Vehicles").CreateChild("LeftOver");
            engine::SceneObject& f = ground.CreateChild("FlightPoints");
            engine::SceneObject& d = ground.CreateChild("DestinationPoints");
            flight.clear();
            destination.clear();
            for (int i = 0; i < 6; ++i) {
                flight.push_back({shift + static_cast<float>(i), 10.f, 0.f});
                f.CreateChild("Point").GetTransform().SetLocalPosition(flight.back());
            }
            for (int i = 0; i < 8; ++i) {
                // Height 40 and depth -1, against 10 and 0 for the points on the way, show later
                // which group an object's point came from.
                destination.push_back({shift + static_cast<float>(i), 40.f, -1.f});
                d.CreateChild("Point").GetTransform().SetLocalPosition(destination.back());
            }
            auto& sp = s.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
            sp.vehicleRoot = ground.Find("Vehicles")->GetHandle();
            sp.flightPointRoot = f.GetHandle();
            sp.destinationPointRoot = d.GetHandle();
            // The templates add nothing to the object, so its name is the only sign of which one
            // the spawner picked.
            auto mark = [](const char* name) { return engine::MakeTemplate(name, [](engine::SceneObject&) {}); };
            sp.bigBaseTemplate = mark("Big");
            sp.smallBaseTemplate = mark("Small");
            sp.truckTemplate = mark("Truck");
            sp.radarTemplate = mark("Radar");
            sp.jeepTemplate = mark("Jeep");
            sp.gunTemplate = mark("Gun");
            sp.btrTemplate = mark("Btr");
            sp.tankTemplate = mark("Tank");
            spawner = &sp;
        });
    }
    void Load() {
        world.Scenes().LoadSceneAsync("Spawn");
        // The load is asynchronous; after these frames the builder has run and spawner is set.
        world.Frames(3);
    }
};

TEST(AirStrikeSpawner, UsesEveryPointOnceAtTheLargestCountsAndOnlyThePointsOfItsOwnScene) {
    engine::test::TestWorld world(1);
    SpawnScene scene(world, 0.f);
    bool sawLargest = false;
    // The counts are random, so seeds are tried until one gives 6 vehicles on the way and 5 at the
    // destination. The other checks run for each seed tried.
    for (uint32_t seed = 1; seed < 400 && !sawLargest; ++seed) {
        engine::Random::InitState(seed);
        scene.Load();
        scene.spawner->Spawn();
        // The children are counted after one more frame, by which time the leftover child and the
        // point roots must be gone.
        world.StepFrame();
        engine::SceneObject* vehicles = world.FindObject("Ground/Vehicles");
        ASSERT_NE(vehicles, nullptr);
        const int made = vehicles->ChildCount();
        ASSERT_EQ(made, EnemySpawner::vehicleCountFlight + 3 + EnemySpawner::vehicleCountDestination);
        EXPECT_GE(EnemySpawner::vehicleCountFlight, 4);
        EXPECT_LE(EnemySpawner::vehicleCountFlight, 6);
        EXPECT_GE(EnemySpawner::vehicleCountDestination, 3);
        EXPECT_LE(EnemySpawner::vehicleCountDestination, 5);
        EXPECT_EQ(world.FindObject("Ground/FlightPoints"), nullptr);
        // x and y alone identify a point; z is left out because vehicles on the way get another
        // depth than their point.
        std::set<std::pair<float, float>> used;
        int bases = 0;
        for (int i = 0; i < made; ++i) {
            const engine::SceneObject& o = vehicles->GetChild(i);
            const glm::vec3 p = o.GetTransform().Position();
            EXPECT_TRUE(used.insert({p.x, p.y}).second) << "two objects on one point";
            const bool isBase = o.Name() == "Big" || o.Name() == "Small";
            bases += isBase ? 1 : 0;
            // Bases and destination vehicles keep the point's depth; vehicles on the way get VEHICLE_Z.
            EXPECT_EQ(p.z, p.y > 20.f ? -1.f : EnemySpawner::VEHICLE_Z) << o.Name();
            // Bases stand only on destination points, at y = 40; for other objects this check
            // passes by itself.
            EXPECT_TRUE(isBase ? p.y == 40.f : true);
        }
        EXPECT_EQ(bases, 3);
        sawLargest = EnemySpawner::vehicleCountFlight == 6 && EnemySpawner::vehicleCountDestination == 5;
        if (sawLargest) {
            // 6 vehicles on the way use all six flight points, and 3 bases with 5 vehicles use all
            // eight destination points: 6 + 8 = 14.
            EXPECT_EQ(used.size(), 14u);
        }
    }
    EXPECT_TRUE(sawLargest);

    // A second scene with other points: nothing of the first scene's points is used.
    SpawnScene other(world, 100.f);
    // This load must run the builder with shift 100. The first scene's points end at x = 7, so one
    // kept from it would fail the check below.
    other.Load();
    other.spawner->Spawn();
    world.StepFrame();
    engine::SceneObject* vehicles = world.FindObject("Ground/Vehicles");
    for (int i = 0; i < vehicles->ChildCount(); ++i)
        EXPECT_GE(vehicles->GetChild(i).GetTransform().Position().x, 100.f);
}

class AirStrikeParts : public AirStrikeTest {};

TEST_F(AirStrikeParts, TheGroundWaitsForTheStartThenArrivesOnceAfterTwentySeconds) {
    Load();
    Ground& ground = *Ground::GetInstance();
    const glm::vec3 start = ground.Node().LocalPosition();
    Advance(3.f);
    EXPECT_EQ(ground.Node().LocalPosition(), start);
    EXPECT_EQ(Clouds::GetInstance()->speed, Clouds::LOW_SPEED);

    int arrivals = 0;
    Event::Subscribe([&] { ++arrivals; });
    Game::GetInstance()->StartGame();
    EXPECT_EQ(Clouds::GetInstance()->speed, Clouds::HIGH_SPEED);
    Advance(10.f);
    EXPECT_NEAR(ground.Node().LocalPosition().y, start.y - 22.5f, 0.1f);
    // The checks come 19.9 s and then 20.1 s after the start, so the arrival has to fall between
    // the two.
    Advance(9.9f);
    EXPECT_EQ(arrivals, 0);
    Advance(0.2f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_NEAR(ground.Node().LocalPosition().y, start.y - Ground::DISTANCE, 0.05f);
    EXPECT_EQ(Clouds::GetInstance()->speed, Clouds::LOW_SPEED);
    // Five more seconds show that the arrival is not broadcast a second time.
    Advance(5.f);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(AirStrikeParts, TheBroadcastForgetsItsSubscribersWithItsScene) {
    Load();
    EXPECT_GE(Event::SubscriberCount(), 1); // the game
    int calls = 0;
    Event::Subscribe([&] { ++calls; });
    world.Scenes().Register("Empty", [](engine::Scene&) {});
    world.Scenes().LoadSceneAsync("Empty");
    world.Frames(3);
    EXPECT_EQ(Event::SubscriberCount(), 0);
    // The lambda refers to a local of this test, so a subscription that outlived its scene could
    // later call into a dead stack frame. With no subscriber left, the broadcast reaches nobody.
    Event::DestinationReached();
    EXPECT_EQ(calls, 0);
}

TEST_F(AirStrikeParts, ACloudGoesOnceItHasBeenSeenAndLeftTheView) {
    Load();
    const float top = Clouds::GetInstance()->beyondTop;
    engine::SceneObject& above = world.CreateObject("Above");
    // It sits 5 above the top limit, so it has never been in view and must not be taken for a
    // cloud that left.
    above.GetTransform().SetPosition({0.f, top + 5.f, -7.f});
    above.AddComponent<engine::ShapeRenderer>().size = {1.f, 1.f};
    above.AddComponent<Base::MiniGames::Autodestructable>();
    engine::SceneObject& seen = world.CreateObject("Seen");
    seen.GetTransform().SetPosition({0.f, 0.f, -7.f});
    seen.AddComponent<engine::ShapeRenderer>().size = {1.f, 1.f};
    seen.AddComponent<Base::MiniGames::Autodestructable>();
    // Handles turn false once their object is destroyed, while the references above must not be
    // used after that.
    const auto aboveHandle = above.GetHandle(), seenHandle = seen.GetHandle();
    world.Frames(5);
    EXPECT_TRUE(aboveHandle);
    EXPECT_TRUE(seenHandle);
    seen.GetTransform().SetPosition({0.f, -20.f, -7.f});
    world.Frames(2);
    EXPECT_FALSE(seenHandle);
    EXPECT_TRUE(aboveHandle);
}

TEST_F(AirStrikeParts, TheCounterShowsTheReloadWordInWhiteOrTheCountInDarkRed) {
    Load();
    UI& hud = *UI::GetInstance();
    struct Case {
        int count;
        std::string text;
        float size;
        engine::Color color;
    };
    // Zero and below both count as reloading, so a negative count must not appear as a number.
    for (const Case& c : {Case{0, Base::Localization::Get("reload"), 28.f, engine::Color::White()},
                          Case{-2, Base::Localization::Get("reload"), 28.f, engine::Color::White()},
                          Case{6, "6", 70.f, UI::rocketCountColor}, Case{1, "1", 70.f, UI::rocketCountColor}}) {
        hud.UpdateRocketCounter(c.count);
        EXPECT_EQ(hud.rocketCountText->text, c.text);
        EXPECT_EQ(hud.rocketCountText->fontSize, c.size);
        EXPECT_EQ(hud.rocketCountText->color, c.color);
    }
    EXPECT_EQ(hud.scoreTitle->text, Base::Localization::Get("points"));
}

TEST_F(AirStrikeParts, TheTouchSurfaceKeepsTheLastDragAndReadsSwipes) {
    LoadAndStart();
    Input().PointerDown({600.f, 400.f});
    world.StepFrame();
    Input().PointerMove({600.f, 200.f});
    world.StepFrame();
    Input().PointerUp({600.f, 200.f});
    world.StepFrame();
    // delta is start minus current: (600, 400) - (600, 200) = (0, 200). y grows upwards, so a
    // positive y means the pointer moved down.
    EXPECT_EQ(TouchGlass::delta, glm::vec2(0.f, 200.f));
    EXPECT_EQ(TouchGlass::distance, 200.f);
    EXPECT_EQ(TouchGlass::GetSwipeDirection(), TouchGlass::Swipe::Down);
    EXPECT_EQ(TouchGlass::endPosition, glm::vec2(600.f, 200.f));
    // A release without a drag keeps the previous press's delta.
    Hold({100.f, 100.f}, 3);
    EXPECT_EQ(TouchGlass::delta, glm::vec2(0.f, 200.f));
    EXPECT_EQ(TouchGlass::startPosition, glm::vec2(100.f, 100.f));
}

} // namespace
} // namespace Exterminator::test
