/*
 * Runs delayed calls as routines and manages copies of templates. Copies are pooled under their
 * parent without a separate list: a copy is free when it is inactive and its source template
 * matches. KeepCopies stocks such copies ahead of time, FindPutAway finds one, and
 * ReuseOrInstantiate wakes it or makes a new one. Deactivating a copy is therefore what returns it
 * to the pool.
 */
#include "base/base_behaviour.h"

#include <algorithm>
#include <vector>

#include "base/extensions.h"
#include "engine/core/guard.h"

namespace Base {

void BaseBehaviour::DoSomethingAfterDelay(engine::Component& target, float timeOut, std::function<void()> action) {
    target.StartRoutine(DoSomethingAfterDelayEnumerator(timeOut, std::move(action)));
}

// Both parameters are taken by value, so the routine's frame owns the action for the whole wait,
// after the caller's own objects are gone.
engine::Routine BaseBehaviour::DoSomethingAfterDelayEnumerator(float timeOut, std::function<void()> action) {
    co_await engine::WaitSeconds{timeOut};
    if (action)
        action();
}

void BaseBehaviour::PrepareDelays(int count) {
    // Made all at once so they are alive together; their frames go to the routine frame lists when dropped.
    std::vector<engine::Routine> made;
    // A negative count is raised to 0, since converting it to size_t would ask for an enormous
    // reservation.
    made.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        made.push_back(DoSomethingAfterDelayEnumerator(0.f, nullptr));
}

engine::SceneObject* BaseBehaviour::InstantiateSceneObject(const engine::TemplatePtr& source,
                                                           engine::SceneObject* parent) {
    if (!source)
        return nullptr;
    return &engine::Instantiate(source, parent, engine::Placement::KeepWorld);
}

engine::SceneObject* BaseBehaviour::FindPutAway(const engine::TemplatePtr& source, engine::SceneObject& parent) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::SceneObject& child = parent.GetChild(i);
        // ActiveSelf is the copy's own flag, so a copy that is merely hidden by an inactive parent
        // still counts as in use.
        if (!child.ActiveSelf() && !child.IsDestroyed() && child.SourceTemplate() == source)
            return &child;
    }
    return nullptr;
}

engine::SceneObject& BaseBehaviour::ReuseOrInstantiate(const engine::TemplatePtr& source, engine::SceneObject& parent,
                                                       glm::vec3 position) {
    engine::SceneObject* copy = FindPutAway(source, parent);
    if (!copy)
        copy = &engine::Instantiate(source, &parent);
    // Placed before it wakes again, so that what it does on enabling sees where it is.
    copy->GetTransform().SetPosition(position);
    // glm::quat takes w first, so this is the identity: a reused copy loses the rotation it had
    // before.
    copy->GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    copy->SetActive(true);
    return *copy;
}

void BaseBehaviour::KeepCopies(const engine::TemplatePtr& source, engine::SceneObject& parent, int count,
                               engine::Placement placement) {
    if (engine::Expected(!source))
        return;
    int have = 0;
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const engine::SceneObject& child = parent.GetChild(i);
        // Active copies count too: with a count of 5 and 3 live copies, 2 are made; with 5 or
        // more, none.
        have += !child.IsDestroyed() && child.SourceTemplate() == source ? 1 : 0;
    }
    for (; have < count; ++have)
        engine::Instantiate(source, &parent, placement).SetActive(false);
}

} // namespace Base
