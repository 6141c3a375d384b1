// RememberedCast<T>: dynamic_cast<T*> of a component, asked once per component and remembered by its slot. For the
// mix-in interfaces that game components implement without registering anywhere (a visibility listener, a layout
// driver), so the walks that look for them test each component once in its life, not every frame.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/slot_map.h"

namespace engine {

template <class T> class RememberedCast {
public:
    /// The component as a T, or null.
    T* operator()(Component& component) {
        if (T* const* known = _known.Find(component))
            return *known;
        T* cast = dynamic_cast<T*>(&component);
        _known.Get(component) = cast;
        return cast;
    }

private:
    SlotMap<T*> _known; // null: known not to be one
};

} // namespace engine
