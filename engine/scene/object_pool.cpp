/*
 * Creates the copies up front and keeps handles to them, with each copy's own active flag as the
 * sole record of use.
 */
#include "engine/scene/object_pool.h"

#include "engine/scene/scene_object.h"

namespace engine {

void ObjectPool::Fill(const TemplatePtr& source, SceneObject& parent, int count) {
    for (int i = 0; i < count; ++i) {
        if (!source) {
            // A null entry still counts towards Size().
            _copies.emplace_back();
            continue;
        }
        SceneObject& copy = Instantiate(source, &parent, Placement::KeepLocal);
        copy.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
        copy.GetTransform().SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        copy.SetActive(false);
        _copies.push_back(copy.GetHandle());
    }
}

SceneObject* FirstInactive(const std::vector<Handle<SceneObject>>& copies) {
    for (const auto& h : copies)
        if (SceneObject* o = h.Get(); o && !o->ActiveSelf())
            return o;
    return nullptr;
}

// The copy is not activated here, so a second call returns the same one until the caller activates
// it.
SceneObject* ObjectPool::TakeInactive() const {
    return FirstInactive(_copies);
}

int ObjectPool::ActiveCount() const {
    int n = 0;
    for (const auto& h : _copies)
        if (SceneObject* o = h.Get(); o && o->ActiveSelf())
            ++n;
    return n;
}

} // namespace engine
