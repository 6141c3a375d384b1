/*
 * Keeps the object tree: who owns whom, which objects are effectively active, where each stands in
 * walk order, and how a subtree ends. Children and roots are held by unique_ptr in their parent's
 * or scene's list, so moving or destroying an object means taking it out of one list and passing
 * ownership on. Only roots carry a _scene; the others find it by climbing. SetActive and Reparent
 * settle the subtree's cached active state before asking the World to activate or deactivate it.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/scene/scene.h"
#include "engine/scene/scratch.h"
#include "engine/scene/world.h"

namespace engine {

SceneObject::SceneObject(World& world, Scene* scene, SceneObject* parent, std::string name)
    : _world(world), _scene(scene), _parent(parent), _name(std::move(name)),
      _activeInHierarchy(!parent || parent->ActiveInHierarchy()), _transform(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components: a component's destructor may still look at its object.
    _children.clear();
    _components.clear();
}

Scene* SceneObject::GetScene() const {
    const SceneObject* o = this;
    while (o->_parent)
        o = o->_parent;
    return o->_scene;
}

// Keeps _activeInHierarchy equal to the object's own flag combined with its parent's cached state,
// so a parent must be refreshed before its children. A child switched off itself already holds
// false when its parent goes inactive, so its branch is skipped.
void SceneObject::RefreshActiveInHierarchy() {
    const bool now = _activeSelf && (!_parent || _parent->ActiveInHierarchy());
    if (engine::Expected(now == _activeInHierarchy))
        return; // the subtree below holds the same state already
    _activeInHierarchy = now;
    for (auto& child : _children)
        child->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active) {
    if (engine::Expected(active == _activeSelf || IsDestroyed()))
        return;
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    // The whole subtree sees its new state before any hook of it runs.
    RefreshActiveInHierarchy();
    const bool now = ActiveInHierarchy();
    if (was && !now) {
        _world.DeactivateTree(*this);
    } else if (!was && now) {
        _world.ActivateTree(*this);
    }
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_unique<SceneObject>(_world, nullptr, this, std::move(name));
    SceneObject& ref = *child;
    _children.push_back(std::move(child));
    return ref;
}

SceneObject& SceneObject::GetChild(int index) const {
    ENGINE_ASSERT(index >= 0 && index < ChildCount(), "ask ChildCount() first");
    return *_children[static_cast<size_t>(index)];
}

int SceneObject::SiblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : GetScene()->_roots;
    const int from = SiblingIndex();
    if (engine::Expected(from < 0))
        return;
    // The index is the final position: with A B C D, moving A to 2 first leaves B C D, then gives
    // B C A D. The clamp to size - 1 is the end of the shortened list.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    _world.TreeReordered();
}

// Walks one name per turn: for "a/b" it picks child a, then b under it. The first live child with
// a matching name is taken without backtracking, so a later sibling of the same name is not tried.
// An empty path gives null, not this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : at->_children) {
            if (!c->IsDestroyed() && c->_name == part) {
                next = c.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

// Depth first: a child and everything below it are tried before the next sibling.
SceneObject* SceneObject::FindDeep(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->IsDestroyed())
            continue;
        if (c->_name == name)
            return c.get();
        if (SceneObject* found = c->FindDeep(name))
            return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    ENGINE_ASSERT(!IsDestroyed(), "do not add components to a destroyed object");
    Component& ref = *component;
    // Set before Join and the world's callback, since the component reaches its object and world
    // through this pointer unchecked.
    ref._object = this;
    _components.push_back(std::move(component));
    ref.Join();
    _world.OnComponentAttached(ref);
}

std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& list = _parent ? _parent->_children : GetScene()->_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void SceneObject::Reparent(SceneObject* newParent) {
    if (engine::Expected(newParent == _parent))
        return;
    for (SceneObject* p = newParent; p; p = p->_parent) {
        ENGINE_ASSERT(p != this, "an object cannot become its own descendant");
    }
    const bool was = ActiveInHierarchy();
    // Read while _parent is still the old one; an object that becomes a root stays in this scene.
    Scene* scene = GetScene();
    auto owned = DetachFromParent();
    if (engine::Expected(!owned))
        return;
    _parent = newParent;
    if (newParent) {
        _scene = nullptr;
        newParent->_children.push_back(std::move(owned));
    } else {
        _scene = scene;
        scene->_roots.push_back(std::move(owned));
    }
    _transform.Changed(); // the world matrix now hangs from another parent
    _world.TreeReordered();
    RefreshActiveInHierarchy();
    const bool now = ActiveInHierarchy();
    if (was && !now) {
        _world.DeactivateTree(*this);
    } else if (!was && now) {
        _world.ActivateTree(*this);
    }
}

namespace {
int DepthOf(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// Position of a root's scene among the loaded scenes, in walk order.
int SceneOrderOf(const SceneObject& root) {
    int at = 0, found = -1;
    root.GetWorld().Scenes().ForEachLoadedScene([&](Scene& s) {
        if (&s == root.GetScene() && found < 0)
            found = at;
        ++at;
    });
    return found;
}
} // namespace

// A strict order matching a parent-first walk; an object does not precede itself. The deeper one
// is lifted to the other's depth, then both climb until they share a parent. For root/P/X against
// root/Q, X is lifted to P, and P and Q are compared by sibling index.
bool PrecedesInTree(const SceneObject& a, const SceneObject& b) {
    const int depthA = DepthOf(a), depthB = DepthOf(b);
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    for (int d = depthA; d > depthB; --d)
        x = x->Parent();
    for (int d = depthB; d > depthA; --d)
        y = y->Parent();
    if (x == y)
        return depthA < depthB; // one holds the other: the holder comes first
    // Two roots both have a null parent, so the climb ends there even when they are in different
    // scenes.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (!x->Parent()) {
        const int sceneX = SceneOrderOf(*x), sceneY = SceneOrderOf(*y);
        if (sceneX != sceneY)
            return sceneX < sceneY;
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

namespace {
void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (int i = 0; i < o.ChildCount(); ++i)
        CollectSubtree(o.GetChild(i), out);
}
} // namespace

// Ends the subtree in passes, parents before children in each: objects are marked, then enabled
// components are disabled, then OnDestroy runs. The OnDisable calls of the whole subtree thus come
// before the first OnDestroy made by this walk.
void Destroy(SceneObject& object) {
    if (engine::Expected(object.IsDestroyed()))
        return;
    World& world = object._world;
    Scratch<SceneObject*> walk; // kept buffers: destroying in a steady frame (a spent shot) allocates nothing
    std::vector<SceneObject*>& subtree = walk.items;
    CollectSubtree(object, subtree);
    for (SceneObject* o : subtree)
        o->MarkDestroyed(); // no more updates, input or routines from here on
    for (SceneObject* o : subtree) {
        Scratch<Component*> held; // an OnDisable may add or remove components; these are the ones disabled
        for (auto& c : o->_components) {
            if (!c->IsDestroyed())
                held.items.push_back(c.get());
        }
        for (Component* c : held.items) {
            if (c->_onEnableCalled)
                world.DisableComponent(*c);
        }
    }
    for (SceneObject* o : subtree) {
        Scratch<Component*> held; // an OnDestroy may add components; only these are ended
        std::vector<Component*>& comps = held.items;
        for (auto& c : o->_components)
            comps.push_back(c.get());
        for (Component* c : comps) {
            // An earlier hook may have destroyed this one already; its memory stays until the end
            // of the frame, so the check can still read it.
            if (!c->IsDestroyed()) {
                if (c->_awoken) {
                    c->_awoken = false;
                    c->OnDestroy();
                }
                c->Leave();
                c->MarkDestroyed();
            }
        }
    }
    // Descendants stay in their parents' lists and go with the top object.
    if (auto owned = object.DetachFromParent())
        world.Bury(std::move(owned));
}

} // namespace engine
