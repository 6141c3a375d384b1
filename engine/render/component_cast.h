// ComponentCast<T>: dynamic_cast for the per-frame walks (drawing, UI layout, ray casts), remembered per
// dynamic type. A failed dynamic_cast compares type names one by one, which dominated frames of a 1,000-object
// scene; the answer (the pointer adjustment, or "not a T") is the same for every object of one dynamic type, so it
// is looked up by the object's type_info after the first time. typeid is one load through the object's own type
// data on every ABI, where reading the object's first word as a vtable pointer holds for one ABI only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace detail {
struct CastSlot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
};
} // namespace detail

/// Same result as dynamic_cast<T*>(c). Main thread only (the cache is not locked).
template <class T> T* ComponentCast(Component* c) {
    if (!c)
        return nullptr;
    static detail::CastSlot slots[256];
    // One type may have more than one type_info object (one per shared library); each then gets a slot of its own.
    const std::type_info* type = &typeid(*c);
    size_t i = (reinterpret_cast<uintptr_t>(type) >> 4) & 255;
    for (size_t probe = 0; probe < 256; ++probe, i = (i + 1) & 255) {
        detail::CastSlot& s = slots[i];
        if (s.type == type) {
            return s.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
        }
        if (!s.type) {
            T* t = dynamic_cast<T*>(c);
            s.type = type;
            s.is = t != nullptr;
            s.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
            return t;
        }
    }
    return dynamic_cast<T*>(c); // more dynamic types than slots: no cache
}

template <class T> const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

/// SceneObject::GetComponent<T> through the cache: the first live component that is a T, or null.
template <class T> T* FindComponent(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed())
            continue;
        if (T* t = ComponentCast<T>(c.get()))
            return t;
    }
    return nullptr;
}

} // namespace engine
