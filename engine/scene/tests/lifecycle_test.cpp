/*
 * Checks when component hooks run, by comparing a shared event log with the exact expected order.
 * Worlds are stepped by hand, so each test decides what happens inside a call and what waits for
 * the next frame. The cases cover activation, template builds, components added or objects
 * destroyed in the middle of an update, and singletons that meet a duplicate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"
#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {
// Outlives the single test, so a test that compares it clears it first.
std::vector<std::string> g_events;

struct Probe : Component {
    std::string tag;
    int updates = 0;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_events.push_back(tag + ":Awake"); }
    void OnEnable() override { g_events.push_back(tag + ":OnEnable"); }
    void Start() override { g_events.push_back(tag + ":Start"); }
    void Update() override {
        ++updates;
        // Only the first Update is logged, which keeps the expected lists independent of the
        // number of frames; the counter still sees each one.
        if (updates == 1)
            g_events.push_back(tag + ":Update");
    }
    void OnDisable() override { g_events.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ":OnDestroy"); }
};

// Destroys its victim on its first Update; afterwards the handle gives null and nothing more
// happens.
struct Killer : Component {
    Handle<SceneObject> victim;
    void Update() override {
        if (auto* v = victim.Get())
            Destroy(*v);
    }
};

struct Single : SceneSingleton<Single> {};

// An intermediate base with hooks of its own, as game code has between Component and its singletons.
struct Tracked : Component {
    void Awake() override { g_events.push_back(GetSceneObject().Name() + ":base Awake"); }
    void OnDestroy() override { g_events.push_back(GetSceneObject().Name() + ":base OnDestroy"); }
};
struct TrackedSingle : SceneSingleton<TrackedSingle, Tracked> {};

// The static instance is shared by all worlds in the process, so the last check also leaves it
// null for the next run with the same type.
template <class S> void ExpectDuplicateDestroysItself() {
    test::TestWorld world;
    auto& first = world.CreateObject("one").AddComponent<S>();
    SceneObject& two = world.CreateObject("two");
    two.AddComponent<S>();
    EXPECT_EQ(S::Instance(), &first);
    // Awake already ran inside AddComponent, so the object is marked without a frame step; it can
    // still be read because its memory is kept until the frame ends.
    EXPECT_TRUE(two.IsDestroyed());
    Destroy(first.GetSceneObject());
    EXPECT_EQ(S::Instance(), nullptr);
}
} // namespace

TEST(Lifecycle, HooksRunInOrder) {
    g_events.clear();
    test::TestWorld world;
    SceneObject& o = world.CreateObject("o");
    o.AddComponent<Probe>("a");
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable"})) << "Awake/OnEnable inside AddComponent";
    world.StepFrame();
    // Switching off and on again gives OnDisable and OnEnable but no second Awake.
    o.SetActive(false);
    o.SetActive(true);
    Destroy(o);
    world.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable",
                                                  "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivationAndTemplateAwakesAfterWholeTree) {
    g_events.clear();
    test::TestWorld world;
    SceneObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    // The child's own flag is true, yet its parent is inactive, so adding the component runs no
    // hook until the parent is switched on.
    parent.CreateChild("child").AddComponent<Probe>("c");
    EXPECT_TRUE(g_events.empty());
    parent.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));

    g_events.clear();
    struct Finder : Component {
        bool sawSibling = false;
        // "early" is built before "late", so the sibling is found only if Awake waits until the
        // whole tree is built.
        void Awake() override { sawSibling = GetSceneObject().Parent()->Find("late") != nullptr; }
    };
    auto tpl = MakeTemplate("Panel", [](SceneObject& root) {
        root.CreateChild("early").AddComponent<Finder>();
        root.CreateChild("late");
    });
    SceneObject& copy = Instantiate(tpl, &parent);
    EXPECT_EQ(copy.Name(), "Panel");
    EXPECT_TRUE(copy.Find("early")->GetComponent<Finder>()->sawSibling);
}

TEST(Lifecycle, StartRunsBeforeFirstUpdateAndComponentsAddedDuringUpdateWaitAFrame) {
    g_events.clear();
    test::TestWorld world;
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                // Added in the middle of a frame: Awake and OnEnable come at once, Start and
                // Update only with the next step.
                GetSceneObject().AddComponent<Probe>("late");
            }
        }
    };
    world.CreateObject("s").AddComponent<Spawner>();
    world.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    world.StepFrame();
    EXPECT_EQ(g_events, (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:Start", "late:Update"}));
}

TEST(Lifecycle, DestroyDuringWalkStopsLaterUpdatesAndFreesAtFrameEnd) {
    test::TestWorld world;
    SceneObject& first = world.CreateObject("first");
    SceneObject& second = world.CreateObject("second");
    auto& probe = second.AddComponent<Probe>("v");
    // The probe is freed during the step, so afterwards only the handle may be asked, not the
    // reference.
    Handle<Probe> hp = probe.HandleAs<Probe>();
    // "first" was created and is updated before "second", so the victim goes before its own turn.
    first.AddComponent<Killer>().victim = second.GetHandle();
    world.StepFrame(); // Killer updates first and destroys "second" before its turn
    EXPECT_FALSE(hp);
    EXPECT_EQ(world.Scenes().GetActiveScene().Roots().size(), 1u);
}

TEST(Lifecycle, DeactivatingStopsUpdatesAndFindSeesInactiveChildren) {
    test::TestWorld world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& child = root.CreateChild("menu").CreateChild("button");
    auto& p = child.AddComponent<Probe>();
    world.Frames(2);
    // Sampled after two active frames; three more while inactive must leave it unchanged.
    const int before = p.updates;
    root.SetActive(false);
    world.Frames(3);
    EXPECT_EQ(p.updates, before);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Switching off the root leaves the own flags below it alone, so the button comes back by
    // itself when the root does.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(root.Find("menu/button"), &child);
    EXPECT_EQ(root.Find("menu/nothing"), nullptr);
    // The search skips inactive objects unless told otherwise.
    EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Probe>(true), &p);
}

TEST(Lifecycle, SceneSingletonDuplicateDestroysItself) {
    ExpectDuplicateDestroysItself<Single>();
    // Drops what came before, so only the tracked type's events are compared. The duplicate is
    // destroyed inside its own AddComponent, which puts both events of "two" ahead of the
    // OnDestroy of "one".
    g_events.clear();
    ExpectDuplicateDestroysItself<TrackedSingle>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"one:base Awake", "two:base Awake", "two:base OnDestroy",
                                                  "one:base OnDestroy"}))
        << "the intermediate base's own hooks still run, the duplicate's included";
}
