#include "engine/render/draw_list.h"

#include <algorithm>
#include <iterator>

#include "engine/core/assert.h"
#include "engine/core/guard.h"

namespace engine {

DrawList::DrawList() {
    // The busiest game frame holds about 31,000 vertices, 130,000 indices and 1,200 commands.
    _vertices.reserve(1 << 16);
    _indices.reserve(1 << 18);
    _commands.reserve(1 << 11);
    _sorted.reserve(1 << 11);
    // _merged swaps with _ranked after a merge, so both need the room.
    _ranked.reserve(1 << 14);
    _merged.reserve(1 << 14);
    _spans.reserve(1 << 11);
    _faces.reserve(1 << 14);
    _runs.reserve(1 << 11);
    _runsNext.reserve(1 << 11);
}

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
    _faces.clear();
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

void DrawList::AddSolidTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color) {
    ENGINE_ASSERT(_open, "call BeginTriangles before adding triangles");
    DrawCommand& cmd = _commands.back();
    const uint32_t i = cmd.vertexCount;
    // One room check a vector rather than one a corner: a mesh adds thousands of these a frame.
    const Vertex corners[3] = {{a, color, {0.f, 0.f}}, {b, color, {0.f, 0.f}}, {c, color, {0.f, 0.f}}};
    const uint32_t indices[3] = {i, i + 1, i + 2};
    _vertices.insert(_vertices.end(), std::begin(corners), std::end(corners));
    _indices.insert(_indices.end(), std::begin(indices), std::end(indices));
    cmd.vertexCount += 3;
    cmd.indexCount += 3;
}

void DrawList::AppendTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices, glm::vec2 shift) {
    ENGINE_ASSERT(_open, "call BeginTriangles before adding triangles");
    DrawCommand& c = _commands.back();
    const uint32_t base = c.vertexCount;
    const size_t v0 = _vertices.size(), i0 = _indices.size();
    // Copied whole and then adjusted: growing by resize would first fill the new room with default values, a
    // pass over every kept vertex and index that the copy then overwrites.
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    if (shift != glm::vec2(0.f)) {
        for (auto v = _vertices.begin() + static_cast<std::ptrdiff_t>(v0); v != _vertices.end(); ++v)
            v->position += shift;
    }
    for (auto i = _indices.begin() + static_cast<std::ptrdiff_t>(i0); i != _indices.end(); ++i)
        *i += base;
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

void DrawList::AddFace(const SortKey& key) {
    ENGINE_ASSERT(_open, "call BeginTriangles before adding faces");
    if (const DrawCommand& open = _commands.back(); open.faceCount > 0 && !(_faces.back().key < key)) {
        // Out of order (a depth that is not a number, say): the face starts a command of its own faces.
        const Texture* texture = open.texture;
        EndTriangles();
        BeginTriangles(key, texture);
    }
    DrawCommand& c = _commands.back();
    if (c.faceCount == 0) {
        c.firstFace = static_cast<uint32_t>(_faces.size());
        c.key = key; // the command sorts as its first face
    }
    _faces.push_back({key, static_cast<uint32_t>(_vertices.size()), static_cast<uint32_t>(_indices.size())});
    ++c.faceCount;
}

void DrawList::EndTriangles() {
    ENGINE_ASSERT(_open, "EndTriangles closes a BeginTriangles");
    _open = false;
    const DrawCommand& c = _commands.back();
    if (c.indexCount == 0) {
        _vertices.resize(c.firstVertex);
        _indices.resize(c.firstIndex);
        if (c.faceCount > 0)
            _faces.resize(c.firstFace);
        _commands.pop_back();
    }
}

void DrawList::AddText(const SortKey& key, std::string_view utf8, int pixelSize, FontFace face, Color color,
                       glm::vec2 topLeft) {
    ENGINE_ASSERT(!_open, "close the open triangle command before adding text");
    if (engine::Expected(utf8.empty() || pixelSize <= 0 || color.a <= 0.f))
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
    if (engine::Expected(first >= _commands.size()))
        return;
    for (size_t i = first; i < _commands.size(); ++i) {
        if (_commands[i].faceCount > 0) {
            SortWithFaces(first);
            return;
        }
    }
    const auto begin = _commands.begin() + static_cast<std::ptrdiff_t>(first);
    const auto byKey = [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; };
    if (engine::Expected(std::is_sorted(begin, _commands.end(), byKey)))
        return;
    // Keys carry a unique submission number, so the unstable (and allocation-free) sort is deterministic. Small
    // (key, place) pairs are sorted and each command then moves once: a frame of one command a triangle sorts
    // thousands, and moving whole commands through the sort costs several times more.
    _ranked.clear();
    for (size_t i = first; i < _commands.size(); ++i)
        _ranked.push_back({_commands[i].key, static_cast<uint32_t>(i), kNoFace});
    std::sort(_ranked.begin(), _ranked.end(), [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
    _sorted.clear();
    for (const Ranked& r : _ranked)
        _sorted.push_back(_commands[r.at]);
    std::copy(_sorted.begin(), _sorted.end(), begin);
}

void DrawList::SortWithFaces(size_t first) {
    // Each command spans the keys from its first face to its last. Commands whose spans overlap no other's move
    // whole; within a cluster of overlapping spans the faces and plain commands sort one by one and the faces of
    // a command that come out next to each other join again. The order drawn is the same as with a command a face.
    _spans.clear();
    for (size_t i = first; i < _commands.size(); ++i) {
        const DrawCommand& c = _commands[i];
        const SortKey last = c.faceCount > 0 ? _faces[c.firstFace + c.faceCount - 1].key : c.key;
        _spans.push_back({c.key, last, static_cast<uint32_t>(i)});
    }
    std::sort(_spans.begin(), _spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
    _sorted.clear();
    for (size_t s = 0; s < _spans.size();) {
        size_t e = s + 1;
        SortKey last = _spans[s].last;
        for (; e < _spans.size() && _spans[e].first < last; ++e) {
            if (last < _spans[e].last)
                last = _spans[e].last;
        }
        if (e == s + 1) {
            _sorted.push_back(_commands[_spans[s].at]);
            s = e;
            continue;
        }
        // Each command's faces come in ascending order, and so do the plain commands (spans are sorted by their
        // first key): the cluster is a few sorted runs, merged rather than sorted.
        _ranked.clear();
        _runs.clear();
        for (size_t k = s; k < e; ++k) {
            const DrawCommand& c = _commands[_spans[k].at];
            if (c.faceCount == 0)
                _ranked.push_back({c.key, _spans[k].at, kNoFace});
        }
        _runs.push_back(0);
        for (size_t k = s; k < e; ++k) {
            const DrawCommand& c = _commands[_spans[k].at];
            if (c.faceCount == 0)
                continue;
            if (_ranked.size() > _runs.back())
                _runs.push_back(static_cast<uint32_t>(_ranked.size()));
            for (uint32_t f = c.firstFace; f < c.firstFace + c.faceCount; ++f)
                _ranked.push_back({_faces[f].key, _spans[k].at, f});
        }
        _runs.push_back(static_cast<uint32_t>(_ranked.size()));
        MergeRuns();
        for (const Ranked& r : _ranked) {
            if (r.face == kNoFace)
                _sorted.push_back(_commands[r.at]);
            else
                EmitFace(r.at, r.face);
        }
        s = e;
    }
    _commands.resize(first);
    _commands.insert(_commands.end(), _sorted.begin(), _sorted.end());
}

void DrawList::MergeRuns() {
    // Bottom-up: neighbouring runs merge pairwise until one is left.
    const auto byKey = [](const Ranked& a, const Ranked& b) { return a.key < b.key; };
    _merged.resize(_ranked.size());
    while (_runs.size() > 2) {
        _runsNext.clear();
        _runsNext.push_back(0);
        for (size_t i = 0; i + 1 < _runs.size(); i += 2) {
            const auto from = _ranked.begin() + _runs[i], mid = _ranked.begin() + _runs[i + 1];
            const bool pair = i + 2 < _runs.size();
            const auto to = pair ? _ranked.begin() + _runs[i + 2] : mid;
            std::merge(from, mid, mid, to, _merged.begin() + _runs[i], byKey);
            _runsNext.push_back(_runs[pair ? i + 2 : i + 1]);
        }
        _ranked.swap(_merged);
        _runs.swap(_runsNext);
    }
}

void DrawList::EmitFace(uint32_t at, uint32_t face) {
    const DrawCommand& c = _commands[at];
    const Face& f = _faces[face];
    const bool lastFace = face + 1 == c.firstFace + c.faceCount;
    const uint32_t vertexEnd = lastFace ? c.firstVertex + c.vertexCount : _faces[face + 1].firstVertex;
    const uint32_t indexEnd = lastFace ? c.firstIndex + c.indexCount : _faces[face + 1].firstIndex;
    const bool joins = face != c.firstFace && !_sorted.empty() && _sorted.back().faceCount > 0 &&
                       _sorted.back().firstFace + _sorted.back().faceCount == face;
    if (!joins) {
        if (engine::Expected(indexEnd == f.firstIndex))
            return; // a face without triangles
        DrawCommand& part = _sorted.emplace_back(c);
        part.key = f.key;
        part.firstVertex = f.firstVertex;
        part.firstIndex = f.firstIndex;
        part.firstFace = face;
        part.faceCount = 0;
    }
    DrawCommand& part = _sorted.back();
    // The part's indices count from its own first vertex.
    const uint32_t shift = part.firstVertex - c.firstVertex;
    for (uint32_t i = f.firstIndex; i < indexEnd; ++i)
        _indices[i] -= shift;
    part.vertexCount = vertexEnd - part.firstVertex;
    part.indexCount = indexEnd - part.firstIndex;
    ++part.faceCount;
}

} // namespace engine
