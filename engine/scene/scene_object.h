// SceneObject: a named node of the scene graph. Parents own children, objects own components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/guard.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;
class World;
struct Template;

class SceneObject : public Object {
public:
    SceneObject(World& world, Scene* scene, SceneObject* parent, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    World& GetWorld() const { return _world; }
    /// The scene the object's root belongs to.
    Scene* GetScene() const;
    SceneObject* Parent() const { return _parent; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    /// Kept up to date by SetActive, Reparent and Destroy, so asking costs nothing however deep the object is.
    bool ActiveInHierarchy() const { return _activeInHierarchy && !IsDestroyed(); }
    /// Deactivating runs OnDisable in the subtree and stops its routines; activating runs Awake (first time),
    /// OnEnable, and queues Start.
    void SetActive(bool active);

    /// The new child is active and sits at the parent's origin.
    SceneObject& CreateChild(std::string name);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject& GetChild(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A direct child by name, or a "a/b" path; inactive children included. Null when absent.
    SceneObject* Find(std::string_view nameOrPath) const;
    /// Depth-first search of the whole subtree by name, inactive objects included.
    SceneObject* FindDeep(std::string_view name) const;
    /// Path from the scene root, names joined by "/".
    std::string Path() const;

    /// Constructs the component; on an active object (outside a template build) Awake and OnEnable run at once.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    /// Room for `extra` more components: a pooled object given one each time it is taken allocates only here.
    void ReserveComponents(size_t extra) { _components.reserve(_components.size() + extra); }
    /// Room for `extra` more children: a holder that objects are moved under in play allocates only here.
    void ReserveChildren(size_t extra) { _children.reserve(_children.size() + extra); }
    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (!c->IsDestroyed()) {
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (!c->IsDestroyed()) {
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
            }
        }
        return out;
    }
    /// This object first, then its subtree depth-first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : _children) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (engine::Expected(!includeInactive && !ActiveInHierarchy()))
            return;
        for (const auto& c : _components) { // straight into `out`: a kept buffer makes the walk allocation-free
            if (!c->IsDestroyed()) {
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
            }
        }
        for (const auto& child : _children)
            child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent) {
            if (auto* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this); }
    /// The template this object was built from (null if built by hand), so it can serve as a template itself.
    const std::shared_ptr<const Template>& SourceTemplate() const { return _source; }
    void SetSourceTemplate(std::shared_ptr<const Template> t) { _source = std::move(t); }

    /// Moves this object under another parent (null: root of its scene) keeping local values.
    void Reparent(SceneObject* newParent);

private:
    friend class World;
    friend class Scene;
    friend void Destroy(SceneObject&);
    friend void Destroy(Component&);
    friend class SceneManager;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> DetachFromParent();
    /// Recomputes the kept hierarchy state of this object from its parent, and of the subtree below it where it
    /// changed.
    void RefreshActiveInHierarchy();

    World& _world;
    Scene* _scene; // meaningful for roots; children ask their root
    SceneObject* _parent;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy; // the own flag and every ancestor's; destruction is read from the object itself
    Transform _transform;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const Template> _source;
};

/// Marks the object and its subtree destroyed now (OnDisable, then OnDestroy; handles go null); the memory
/// is freed at the end of the frame, so raw pointers taken earlier in the frame stay valid until then.
void Destroy(SceneObject& object);

/// Whether a depth-first walk of the loaded scenes meets a before b: scenes in load order (the surviving scene
/// first), a parent before its children, siblings in order. Both must be in the tree of the same world.
bool PrecedesInTree(const SceneObject& a, const SceneObject& b);

template <class T> T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

} // namespace engine
