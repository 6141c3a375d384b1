#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace engine {

void DrawList::Begin(int width, int height, Color clearColor) {
    _width = width;
    _height = height;
    _clear = clearColor;
    _clipped = false;
    _open = false;
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _text.clear();
    _seq = 0;
}

void DrawList::BeginTriangles(const SortKey& key, const Texture* texture) {
    ENGINE_ASSERT(!_open, "close the previous command with EndTriangles first");
    _open = true;
    DrawCommand& c = _commands.emplace_back();
    c.key = key;
    c.kind = DrawKind::Triangles;
    c.clipped = _clipped;
    c.clip = _clip;
    c.texture = texture;
    c.firstVertex = static_cast<uint32_t>(_vertices.size());
    c.firstIndex = static_cast<uint32_t>(_indices.size());
}

uint32_t DrawList::AddVertex(glm::vec2 position, Color color, glm::vec2 uv) {
    ENGINE_ASSERT(_open, "call BeginTriangles before adding vertices");
    DrawCommand& c = _commands.back();
    _vertices.push_back({position, color, uv});
    return c.vertexCount++;
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    ENGINE_ASSERT(_open, "call BeginTriangles before adding triangles");
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
    _commands.back().indexCount += 3;
}

void DrawList::AppendTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices, glm::vec2 shift) {
    ENGINE_ASSERT(_open, "call BeginTriangles before adding triangles");
    DrawCommand& c = _commands.back();
    const uint32_t base = c.vertexCount;
    const size_t v0 = _vertices.size(), i0 = _indices.size();
    _vertices.resize(v0 + vertices.size());
    _indices.resize(i0 + indices.size());
    Vertex* v = _vertices.data() + v0;
    if (shift == glm::vec2(0.f)) {
        std::copy(vertices.begin(), vertices.end(), v);
    } else {
        for (size_t k = 0; k < vertices.size(); ++k) {
            v[k] = vertices[k];
            v[k].position += shift;
        }
    }
    uint32_t* out = _indices.data() + i0;
    for (size_t k = 0; k < indices.size(); ++k)
        out[k] = base + indices[k];
    c.vertexCount += static_cast<uint32_t>(vertices.size());
    c.indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList::MarkPicture(const KeptTriangles& picture, glm::vec2 shift) {
    ENGINE_ASSERT(_open, "call BeginTriangles before marking a picture");
    _commands.back().picture = &picture;
    _commands.back().pictureShift = shift;
}

uint32_t DrawList::OpenVertexCount() const {
    return _open ? _commands.back().vertexCount : 0;
}

void DrawList::EndTriangles() {
    ENGINE_ASSERT(_open, "EndTriangles closes a BeginTriangles");
    _open = false;
    const DrawCommand& c = _commands.back();
    if (c.indexCount == 0) {
        _vertices.resize(c.firstVertex);
        _indices.resize(c.firstIndex);
        _commands.pop_back();
    }
}

void DrawList::AddText(const SortKey& key, std::string_view utf8, int pixelSize, FontFace face, Color color,
                       glm::vec2 topLeft) {
    ENGINE_ASSERT(!_open, "close the open triangle command before adding text");
    if (utf8.empty() || pixelSize <= 0 || color.a <= 0.f)
        return;
    DrawCommand& c = _commands.emplace_back();
    c.key = key;
    c.kind = DrawKind::Text;
    c.clipped = _clipped;
    c.clip = _clip;
    c.textOffset = static_cast<uint32_t>(_text.size());
    c.textLength = static_cast<uint32_t>(utf8.size());
    _text.append(utf8);
    c.pixelSize = static_cast<uint16_t>(std::min(pixelSize, 1000));
    c.face = face;
    c.color = color;
    c.origin = topLeft;
}

void DrawList::SortFrom(size_t first) {
    if (first >= _commands.size())
        return;
    const auto begin = _commands.begin() + static_cast<std::ptrdiff_t>(first);
    const auto byKey = [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; };
    if (std::is_sorted(begin, _commands.end(), byKey))
        return;
    // Keys carry a unique submission number, so the unstable (and allocation-free) sort is deterministic. Small
    // (key, place) pairs are sorted and each command then moves once: a frame of one command a triangle sorts
    // thousands, and moving whole commands through the sort costs several times more.
    _ranked.clear();
    for (size_t i = first; i < _commands.size(); ++i)
        _ranked.push_back({_commands[i].key, static_cast<uint32_t>(i)});
    std::sort(_ranked.begin(), _ranked.end(), [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
    _sorted.clear();
    for (const Ranked& r : _ranked)
        _sorted.push_back(_commands[r.at]);
    std::copy(_sorted.begin(), _sorted.end(), begin);
}

} // namespace engine
