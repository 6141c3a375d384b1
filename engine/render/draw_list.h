// DrawList: one frame's drawing as sorted commands over shared vertex and index buffers, in screen pixels with
// the origin at the bottom left. Built by cameras and the UI each frame and drawn by a backend; it keeps its
// buffers between frames, so a steady frame allocates nothing.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/fonts.h"

namespace engine {

class Texture;
class KeptTriangles;

struct Vertex {
    glm::vec2 position; // screen pixels, origin bottom left
    Color color;
    glm::vec2 uv; // texture coordinates, (0,0) top left of the picture
};

/// Commands are drawn in ascending key order: layer, then order, then far before near, then submission.
struct SortKey {
    int32_t layer = 0;
    int32_t order = 0;
    float depth = 0.f;
    uint32_t seq = 0;

    bool operator<(const SortKey& o) const {
        if (layer != o.layer)
            return layer < o.layer;
        if (order != o.order)
            return order < o.order;
        if (depth != o.depth)
            return depth > o.depth;
        return seq < o.seq;
    }
};

/// Axis-aligned screen rectangle in pixels (origin bottom left); empty when max <= min on an axis.
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(glm::vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
    ScreenRect Intersect(const ScreenRect& o) const {
        return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
    }
};

enum class DrawKind : uint8_t { Triangles, Text };

struct DrawCommand {
    SortKey key;
    DrawKind kind = DrawKind::Triangles;
    bool clipped = false;
    ScreenRect clip;
    // Triangles: indices are relative to firstVertex.
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // Faces keyed one by one (AddFace): SortFrom splits the command where other commands come between them.
    uint32_t firstFace = 0, faceCount = 0;
    const Texture* texture = nullptr;
    // Text: one line, drawn unrotated with its box's top-left corner at `origin`.
    uint32_t textOffset = 0, textLength = 0;
    uint16_t pixelSize = 0;
    FontFace face = FontFace::Regular;
    Color color;
    glm::vec2 origin{0.f};
    // Triangles that are all of a picture kept between frames: a painter may draw them as that picture, rasterised
    // once, moved by `pictureShift` pixels from where it was built.
    const KeptTriangles* picture = nullptr;
    glm::vec2 pictureShift{0.f};
};

class DrawList {
public:
    /// Made with room for a busy frame, so the first frames of a scene do not grow the buffers a step at a time.
    DrawList();
    /// Starts a frame: empties the buffers but keeps their memory.
    void Begin(int width, int height, Color clearColor);
    int Width() const { return _width; }
    int Height() const { return _height; }
    Color ClearColor() const { return _clear; }

    /// Commands added after this are clipped to the rectangle (intersected with nothing else).
    void SetClip(const ScreenRect& clip) {
        _clipped = true;
        _clip = clip;
    }
    void ClearClip() { _clipped = false; }
    bool HasClip() const { return _clipped; }
    const ScreenRect& Clip() const { return _clip; }
    /// What commands added now may show on: the clip, or else the whole frame.
    ScreenRect View() const {
        return _clipped ? _clip : ScreenRect{0.f, 0.f, static_cast<float>(_width), static_cast<float>(_height)};
    }

    /// Opens a triangle command; add vertices and triangles, then EndTriangles. The texture (may be null) must
    /// outlive the frame's drawing.
    void BeginTriangles(const SortKey& key, const Texture* texture = nullptr);
    /// Index of the new vertex relative to the open command.
    uint32_t AddVertex(glm::vec2 position, Color color, glm::vec2 uv = {0.f, 0.f});
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Three new vertices of one colour and the triangle through them (what a solid face adds, in one step).
    void AddSolidTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color color);
    uint32_t OpenVertexCount() const;
    /// Appends ready triangles to the open command, moved by `shift` pixels: `indices` count from the first of
    /// `vertices`.
    void AppendTriangles(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                         glm::vec2 shift = {0.f, 0.f});
    /// Starts a face of the open command with a sort key of its own: the face is drawn, as if it were a command
    /// alone, among every command of the camera pass that SortFrom sorts. Faces come in ascending key order (one
    /// that does not starts a new command) and a face's triangles use only the vertices added after it started.
    /// A command made of faces sorts far cheaper than a command a face, and the faces that nothing else comes
    /// between stay one command.
    void AddFace(const SortKey& key);
    /// Marks the open command as holding exactly the triangles of `picture`, moved by `shift` from where they were
    /// built; the picture must outlive the frame's drawing.
    void MarkPicture(const KeptTriangles& picture, glm::vec2 shift);
    /// Closes the open command; an empty one is dropped.
    void EndTriangles();

    /// One line of text, already laid out: topLeft is the corner of its line box.
    void AddText(const SortKey& key, std::string_view utf8, int pixelSize, FontFace face, Color color,
                 glm::vec2 topLeft);

    /// Sorts the commands from index `first` to the end by key (a camera or canvas pass sorts its own range).
    void SortFrom(size_t first);

    const std::vector<DrawCommand>& Commands() const { return _commands; }
    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    std::string_view TextOf(const DrawCommand& c) const {
        return std::string_view(_text).substr(c.textOffset, c.textLength);
    }
    size_t CommandCount() const { return _commands.size(); }
    /// The next submission number, for keys that only need to keep submission order.
    uint32_t NextSeq() { return _seq++; }

private:
    int _width = 0, _height = 0;
    Color _clear = Color::Black();
    bool _clipped = false;
    ScreenRect _clip;
    bool _open = false;
    std::vector<DrawCommand> _commands;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::string _text;
    uint32_t _seq = 0;
    struct Face {
        SortKey key;
        uint32_t firstVertex, firstIndex; // in the whole list
    };
    std::vector<Face> _faces;
    // SortFrom's scratch, kept so that a steady frame allocates nothing.
    struct Ranked {
        SortKey key;
        uint32_t at;
        uint32_t face; // kNoFace: the whole command
    };
    static constexpr uint32_t kNoFace = UINT32_MAX;
    std::vector<Ranked> _ranked;
    std::vector<DrawCommand> _sorted;
    struct Span {
        SortKey first, last;
        uint32_t at;
    };
    std::vector<Span> _spans;
    std::vector<Ranked> _merged;
    std::vector<uint32_t> _runs, _runsNext; // where each sorted run of _ranked starts, and its end
    void SortWithFaces(size_t first);
    /// Merges the sorted runs of _ranked that _runs marks into one.
    void MergeRuns();
    void EmitFace(uint32_t at, uint32_t face);
};

} // namespace engine
