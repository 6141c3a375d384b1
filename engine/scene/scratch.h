// Scratch: a buffer for tree walks, one per nesting level (an Awake, OnEnable or OnDestroy may walk another tree),
// kept between calls so that showing, hiding or destroying objects in a steady frame allocates nothing.
#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/guard.h"

namespace engine {

template <class T> class Scratch {
public:
    Scratch() : items(Take()) {}
    ~Scratch() {
        items.clear();
        --Depth();
    }
    /// Makes the outermost buffer with room for `count` items now, while a scene loads, rather than at its first
    /// walk in the middle of play. Not while a walk holds it: growing it would move the items in use.
    static void Prepare(size_t count) {
        if (engine::Expected(Depth() != 0))
            return;
        if (Levels().empty())
            Levels().emplace_back();
        Levels().front().reserve(count);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& items;

private:
    static std::deque<std::vector<T>>& Levels() {
        static std::deque<std::vector<T>> levels; // a deque: a deeper level never moves a shallower one
        return levels;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    static std::vector<T>& Take() {
        if (Depth() == Levels().size())
            Levels().emplace_back();
        std::vector<T>& level = Levels()[Depth()++];
        level.clear();
        return level;
    }
};

} // namespace engine
