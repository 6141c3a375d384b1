// The kept active-in-hierarchy state of scene objects: it must always equal a walk to the root, whatever
// activation, re-parenting, creation and destruction did, and hooks must see the new state of the whole subtree.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/scene/testing/test_world.h"

using namespace engine;

namespace {

bool WalkToRoot(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (!p->ActiveSelf() || p->IsDestroyed())
            return false;
    }
    return true;
}

bool Holds(const SceneObject& ancestor, const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

// Records what a deeper object reports while this component's hooks run.
struct Watcher : Component {
    SceneObject* deeper = nullptr;
    std::vector<bool> seen;
    void OnEnable() override {
        if (deeper)
            seen.push_back(deeper->ActiveInHierarchy());
    }
    void OnDisable() override { seen.push_back(deeper->ActiveInHierarchy()); }
};

} // namespace

TEST(ActiveState, KeptStateMatchesAWalkToTheRootThroughEveryTreeChange) {
    test::TestWorld world;
    std::vector<Handle<SceneObject>> all;
    for (int i = 0; i < 3; ++i)
        all.push_back(world.CreateObject("root").GetHandle());
    std::mt19937 random(12345);
    auto pick = [&]() -> SceneObject* {
        std::vector<SceneObject*> live;
        for (const auto& h : all) {
            if (SceneObject* o = h.Get())
                live.push_back(o);
        }
        if (live.empty())
            return nullptr;
        return live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(random)];
    };
    for (int step = 0; step < 2000; ++step) {
        SceneObject* a = pick();
        SceneObject* b = pick();
        if (!a)
            break;
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
        case 1:
        case 2:
            a->SetActive(!a->ActiveSelf());
            break;
        case 3:
        case 4:
            all.push_back(a->CreateChild("child").GetHandle());
            break;
        case 5:
        case 6:
            if (b && !Holds(*a, *b))
                a->Reparent(b); // under a (possibly inactive) new parent
            break;
        case 7:
            if (a->Parent())
                a->Reparent(nullptr);
            break;
        case 8:
            if (step % 5 == 0) {
                Destroy(*a);
                // A child made under a destroyed object before the sweep is not active either.
                SceneObject& late = a->CreateChild("late");
                EXPECT_FALSE(late.ActiveInHierarchy());
            }
            break;
        default:
            world.StepFrame(); // sweeps the destroyed ones
            break;
        }
        for (const auto& h : all) {
            if (const SceneObject* o = h.Get()) {
                ASSERT_EQ(o->ActiveInHierarchy(), WalkToRoot(*o)) << "after step " << step << " at " << o->Path();
            }
        }
    }
}

TEST(ActiveState, HooksSeeTheNewStateOfTheWholeSubtree) {
    test::TestWorld world;
    SceneObject& top = world.CreateObject("top");
    SceneObject& middle = top.CreateChild("middle");
    SceneObject& bottom = middle.CreateChild("bottom").CreateChild("deeper");
    auto& watcher = middle.AddComponent<Watcher>();
    watcher.deeper = &bottom;
    top.SetActive(false);
    top.SetActive(true);
    SceneObject& other = world.CreateObject("other");
    other.SetActive(false);
    middle.Reparent(&other);
    EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true, false}));
}
