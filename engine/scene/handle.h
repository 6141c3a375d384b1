// Handle<T>: a {slot, generation} reference to a scene object or component. Get() is null once the target is
// destroyed (from the moment Destroy marks it), and stays null after the slot is reused by a newer object.
#pragma once
#include <cstdint>

namespace engine {

/// Base of everything a handle can name. Registers itself in a slot table; the slot is released on destruction.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t Slot() const { return _slot; }
    uint32_t Generation() const { return _generation; }
    /// True from the moment Destroy marked it; the memory is freed at the end of the frame.
    bool IsDestroyed() const { return _destroyed; }

    /// Scene layer only: makes every handle to this object null at once. Use engine::Destroy instead.
    void MarkDestroyed();

private:
    uint32_t _slot = 0;
    uint32_t _generation = 0;
    bool _destroyed = false;
};

namespace detail {
/// The live, unmarked object in a slot of that generation, or null.
Object* Lookup(uint32_t slot, uint32_t generation);
} // namespace detail

template <class T> class Handle {
public:
    Handle() = default;
    explicit Handle(T* target) {
        if (target) {
            _slot = target->Slot();
            _generation = target->Generation();
        }
    }
    /// Transient: the pointer is valid for the current call only; do not store it.
    T* Get() const { return _generation == 0 ? nullptr : static_cast<T*>(detail::Lookup(_slot, _generation)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }
    bool operator==(const Handle& o) const { return _slot == o._slot && _generation == o._generation; }

    template <class U> Handle<U> As() const {
        Handle<U> h;
        h._slot = _slot;
        h._generation = _generation;
        return h;
    }

private:
    template <class U> friend class Handle;
    uint32_t _slot = 0;
    uint32_t _generation = 0; // 0 never names a live object
};

} // namespace engine
