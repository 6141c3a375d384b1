// BaseBehaviour: the common base of the client's scene components: delayed calls and template copies.
#pragma once
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

namespace Base {

class BaseBehaviour : public engine::Component {
public:
    /// Runs action after timeOut seconds of scaled game time, on target's routines: it never runs if target is
    /// destroyed or deactivated first.
    static void DoSomethingAfterDelay(engine::Component& target, float timeOut, std::function<void()> action);
    static engine::Routine DoSomethingAfterDelayEnumerator(float timeOut, std::function<void()> action);
    /// Makes and drops `count` delay routines, so that many waiting at once later reuse their frames.
    static void PrepareDelays(int count);

    /// A copy named exactly as the template; under parent it keeps its world placement. Null for no template.
    static engine::SceneObject* InstantiateSceneObject(const engine::TemplatePtr& source, engine::SceneObject* parent);
    /// The copy's component of type T (null when it has none). With copyTemplatePlacement the copy sits under
    /// parent as the template sat under its own parent (local scale, position, rotation).
    template <class T>
    static T* InstantiateSceneObject(const engine::TemplatePtr& source, engine::SceneObject* parent,
                                     bool copyTemplatePlacement) {
        if (!source)
            return nullptr;
        auto& copy = engine::Instantiate(
            source, parent, copyTemplatePlacement ? engine::Placement::KeepLocal : engine::Placement::KeepWorld);
        return copy.GetComponent<T>();
    }
    /// As above for a live object used as the template.
    template <class T>
    static T* InstantiateSceneObject(const engine::SceneObject* source, engine::SceneObject* parent,
                                     bool copyTemplatePlacement) {
        if (!source || !source->SourceTemplate())
            return nullptr;
        if (copyTemplatePlacement) {
            engine::SceneObject* copy = engine::Instantiate(*source, parent);
            return copy ? copy->GetComponent<T>() : nullptr;
        }
        return InstantiateSceneObject<T>(source->SourceTemplate(), parent, false);
    }
    /// A copy of the template under parent at a world position, unrotated and active: an inactive copy already
    /// there (put away when it was done) if there is one, else a fresh one. What a game spawns again and again
    /// (clouds, explosions) thus stops allocating once it has made as many as it ever shows at once.
    /// The first inactive copy of the template directly under parent (one put away when it was done), or null.
    static engine::SceneObject* FindPutAway(const engine::TemplatePtr& source, engine::SceneObject& parent);
    static engine::SceneObject& ReuseOrInstantiate(const engine::TemplatePtr& source, engine::SceneObject& parent,
                                                   glm::vec3 position);
    /// Makes inactive copies of the template under parent until it holds `count` (active or not), for
    /// ReuseOrInstantiate to find: done at a turn boundary (a scene start, a launch), it spares the frames after.
    static void KeepCopies(const engine::TemplatePtr& source, engine::SceneObject& parent, int count,
                           engine::Placement placement = engine::Placement::KeepWorld);
    /// A window or panel copy that keeps the layout it was designed with under any UI root: the template's
    /// rectangle offsets, scale, position and rotation are its local layout under the new parent.
    template <class T> static T* InstantiateUIObject(const engine::TemplatePtr& source, engine::SceneObject* parent) {
        return InstantiateSceneObject<T>(source, parent, true);
    }
};

} // namespace Base
