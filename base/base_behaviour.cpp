#include "base/base_behaviour.h"

#include "base/extensions.h"

namespace Base {

engine::Transform& BaseBehaviour::CachedNode() {
    if (!_cachedNode)
        _cachedNode = &Node();
    return *_cachedNode;
}

engine::SceneObject& BaseBehaviour::CachedSceneObject() {
    if (!_cachedSceneObject)
        _cachedSceneObject = &GetSceneObject();
    return *_cachedSceneObject;
}

void BaseBehaviour::DoSomethingAfterDelay(engine::Component& target, float timeOut, std::function<void()> action) {
    target.StartRoutine(DoSomethingAfterDelayEnumerator(timeOut, std::move(action)));
}

engine::Routine BaseBehaviour::DoSomethingAfterDelayEnumerator(float timeOut, std::function<void()> action) {
    co_await engine::WaitSeconds{timeOut};
    if (action)
        action();
}

engine::SceneObject* BaseBehaviour::InstantiateSceneObject(const engine::TemplatePtr& source,
                                                           engine::SceneObject* parent) {
    if (!source)
        return nullptr;
    return &engine::Instantiate(source, parent, engine::Placement::KeepWorld);
}

} // namespace Base
