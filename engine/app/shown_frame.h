// ShownFrame: the frame a window presented last, so that a frame which would show the very same picture (a static
// menu screen) is not presented again.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

class ShownFrame {
public:
    /// True when `list` draws exactly what the remembered frame drew, the pixels of its textures included.
    bool Same(const DrawList& list) const;
    /// Remembers `list` as presented. The caller keeps the list unchanged until it remembers another one.
    void Remember(const DrawList& list);
    /// Nothing is remembered: the next frame is presented whatever it holds (the window was exposed or resized).
    void Forget() { _list = nullptr; }

private:
    const DrawList* _list = nullptr;
    // Each textured command's picture (id, version) when it was presented: a picture may change in place.
    std::vector<std::pair<uint64_t, uint64_t>> _textures;
};

} // namespace engine
