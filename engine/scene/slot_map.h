// SlotMap<T>: a value kept per live object or component, found from the object itself in constant time by its
// handle slot (no search, no type test). A service keeps what it knows of the objects it serves in one: the
// renderers it draws, the UI pieces of an object. An entry left behind by a destroyed object is never seen again:
// the next object in that slot has a newer generation.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/handle.h"

namespace engine {

template <class T> class SlotMap {
public:
    /// The value kept for this object, or null. Transient: the next Get may move the values.
    T* Find(const Object& key) {
        Entry* e = EntryOf(key);
        return e && e->generation == key.Generation() ? &e->value : nullptr;
    }
    const T* Find(const Object& key) const { return const_cast<SlotMap*>(this)->Find(key); }
    /// The value kept for this object; a value-initialised one when it has none yet.
    T& Get(const Object& key) {
        if (key.Slot() >= _entries.size())
            _entries.resize(static_cast<size_t>(key.Slot()) + 1);
        Entry& e = _entries[key.Slot()];
        if (e.generation != key.Generation()) {
            e.generation = key.Generation();
            e.value = T{};
        }
        return e.value;
    }
    void Erase(const Object& key) {
        if (Entry* e = EntryOf(key); e && e->generation == key.Generation()) {
            e->generation = 0;
            e->value = T{};
        }
    }

private:
    struct Entry {
        uint32_t generation = 0; // 0: empty (no live object has generation 0)
        T value{};
    };
    Entry* EntryOf(const Object& key) { return key.Slot() < _entries.size() ? &_entries[key.Slot()] : nullptr; }

    std::vector<Entry> _entries;
};

} // namespace engine
