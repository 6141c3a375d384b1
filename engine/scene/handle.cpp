/*
 * Objects take a slot in one process-wide table when constructed and give it back when destructed,
 * and a lookup succeeds only while the slot's generation matches.
 */
#include "engine/scene/handle.h"

#include <vector>

namespace engine {
namespace {
struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct SlotTable {
    std::vector<SlotEntry> entries;
    std::vector<uint32_t> free;
};
SlotTable& Table() {
    static SlotTable table;
    return table;
}
} // namespace

Object::Object() {
    auto& t = Table();
    if (!t.free.empty()) {
        _slot = t.free.back();
        t.free.pop_back();
    } else {
        _slot = static_cast<uint32_t>(t.entries.size());
        t.entries.push_back({});
    }
    t.entries[_slot].object = this;
    _generation = t.entries[_slot].generation;
}

Object::~Object() {
    auto& t = Table();
    auto& e = t.entries[_slot];
    e.object = nullptr;
    // A handle holding slot 3, generation 1 stops matching once this makes it 2, even after slot 3
    // is reused.
    ++e.generation;
    if (e.generation == 0)
        ++e.generation; // generation 0 is reserved for empty handles
    t.free.push_back(_slot);
}

void Object::MarkDestroyed() {
    _destroyed = true;
    // The slot is not freed here, so no new object can take it until the destructor runs.
    Table().entries[_slot].object = nullptr;
}

Object* detail::Lookup(uint32_t slot, uint32_t generation) {
    auto& t = Table();
    if (slot >= t.entries.size())
        return nullptr;
    const auto& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

} // namespace engine
