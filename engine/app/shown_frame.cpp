/*
 * Decides whether a new draw list would show the picture presented last. Remember keeps a pointer
 * to the presented list, not a copy, along with its textures' ids and versions. Same then compares
 * size and clear colour, the commands in order, and last the raw vertex and index data, stopping
 * at the first difference.
 */
#include "engine/app/shown_frame.h"

#include <cstring>

#include "engine/render/texture.h"

namespace engine {
namespace {

bool SameCommand(const DrawList& la, const DrawCommand& a, const DrawList& lb, const DrawCommand& b) {
    // The sort key is left out: the commands are already in drawing order.
    if (a.kind != b.kind || a.clipped != b.clipped || a.texture != b.texture)
        return false;
    if (a.clipped &&
        (a.clip.x0 != b.clip.x0 || a.clip.y0 != b.clip.y0 || a.clip.x1 != b.clip.x1 || a.clip.y1 != b.clip.y1))
        return false;
    // Equal ranges are enough here, because Same compares the vertices and indices they point into
    // afterwards.
    if (a.kind == DrawKind::Triangles) {
        return a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex &&
               a.indexCount == b.indexCount;
    }
    return a.pixelSize == b.pixelSize && a.face == b.face && a.color == b.color && a.origin == b.origin &&
           la.TextOf(a) == lb.TextOf(b);
}

// A bytewise test can only err towards "different" (0.0 against -0.0), which costs one needless
// present.
template <class T> bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

bool ShownFrame::Same(const DrawList& list) const {
    // A list compared with itself would match even if it had been rebuilt in place, so that case
    // counts as changed.
    if (!_list || _list == &list)
        return false;
    const DrawList& shown = *_list;
    if (list.Width() != shown.Width() || list.Height() != shown.Height() || !(list.ClearColor() == shown.ClearColor()))
        return false;
    const auto& commands = list.Commands();
    if (commands.size() != shown.Commands().size())
        return false;
    size_t textured = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (!SameCommand(list, c, shown, shown.Commands()[i]))
            return false;
        // The shown list's texture pointer would report today's version, so the version saved at
        // present time is the one compared.
        if (c.texture) {
            if (textured >= _textures.size() || _textures[textured] != std::pair{c.texture->Id(), c.texture->Version()})
                return false;
            ++textured;
        }
    }
    return SameBytes(list.Vertices(), shown.Vertices()) && SameBytes(list.Indices(), shown.Indices());
}

void ShownFrame::Remember(const DrawList& list) {
    _list = &list;
    _textures.clear();
    for (const DrawCommand& c : list.Commands()) {
        if (c.texture)
            _textures.emplace_back(c.texture->Id(), c.texture->Version());
    }
}

} // namespace engine
