/*
 * Replays a DrawList through an SDL renderer. Consecutive triangle commands that share clip,
 * texture and blending gather in one batch; a change of these, a text or a picture flushes it
 * first, so things land in list order. _ground is told what is about to be drawn and answers
 * whether the frame's clear must come before it, which puts the clear off until it is needed.
 * Textures made for texts, images and pictures are kept across frames until Evict drops the idle
 * ones.
 */
#include "engine/render/sdl_painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/common.hpp>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/render/fonts.h"
#include "engine/render/texture.h"
#include "engine/render/unused_textures.h"

namespace engine {
namespace {

SDL_Color ToSdl(const Color& c) {
    return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
}

// The hash only narrows the search: DrawText compares text, size and face again, since two texts
// may share a key. Size 20 with face value 1 mixes in 61, size 21 with face value 0 mixes in 63.
uint64_t HashText(std::string_view s, int px, FontFace face) {
    uint64_t h = 1469598103934665603ull; // FNV-1a
    for (char ch : s) {
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ull;
    }
    h ^= static_cast<uint64_t>(px) * 3 + static_cast<uint64_t>(face);
    h *= 1099511628211ull;
    return h;
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : _renderer(renderer) {
    SDL_RendererInfo info{};
    // Stays false for the software renderer or when its info cannot be read; untextured batches
    // are then all blended.
    _opaqueUnblended = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

// SDL frees a renderer's textures along with it, so the painter must be destroyed before the
// renderer, or these calls get dead pointers.
SdlPainter::~SdlPainter() {
    for (auto& [k, e] : _text) {
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    }
    for (auto& [k, e] : _textures) {
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    }
}

void SdlPainter::Draw(const DrawList& list) {
    ++_frame;
    _height = list.Height();
    _width = list.Width();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipSet = false;
    // Comes before this frame's first drawing because it switches the render target and reads
    // pixels back.
    _pictures.Settle();
    _clearColor = ToSdl(list.ClearColor());
    const SDL_Rect frame{0, 0, list.Width(), _height};
    _ground.Begin(frame, _clearColor);
    _vertices.clear();
    _indices.clear();
    _batchTexture = nullptr;
    _batchOpaque = false;
    const auto& verts = list.Vertices();
    const auto& idx = list.Indices();
    const float h = static_cast<float>(_height);
    for (const DrawCommand& c : list.Commands()) {
        if (c.clipped && c.clip.Empty())
            continue;
        SetClip(c, _height);
        if (c.kind == DrawKind::Text) {
            FlushGeometry();
            DrawText(list, c);
            continue;
        }
        if (c.picture) {
            // Static art kept as a picture is drawn as one rasterised rectangle when the renderer can.
            FlushGeometry();
            if (DrawPicture(c))
                continue;
        }
        SDL_Texture* tex = nullptr;
        if (c.texture) {
            tex = TextureFor(c.texture);
            if (!tex)
                continue;
        }
        // Texels may be see-through whatever the vertex colours are, so a textured command stays
        // blended.
        const bool opaque = !tex && DrawnUnblended(verts, c);
        if (tex != _batchTexture || opaque != _batchOpaque) {
            // The flush draws with the batch's old texture and blending, so it must run before
            // they are replaced.
            FlushGeometry();
            _batchTexture = tex;
            _batchOpaque = opaque;
        }
        // A command's indices count from its own first vertex, so they are moved up by what the
        // batch already holds: after a quad of 4 vertices, index 2 becomes 6. Every vertex is
        // copied, even those of triangles left out below, or these offsets would no longer fit.
        const int base = static_cast<int>(_vertices.size());
        for (uint32_t i = 0; i < c.vertexCount; ++i) {
            const Vertex& v = verts[c.firstVertex + i];
            // The list's origin is the bottom left; SDL's is the top left.
            _vertices.push_back({{v.position.x, h - v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        }
        // A triangle wholly outside the frame (or its clip) is left out: a GL renderer would still set it up,
        // and a 3D scene reaches well past the screen.
        const ScreenRect bounds = c.clipped ? c.clip : ScreenRect{0.f, 0.f, static_cast<float>(list.Width()), h};
        for (uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
            const Vertex& a = verts[c.firstVertex + idx[c.firstIndex + i]];
            const Vertex& b = verts[c.firstVertex + idx[c.firstIndex + i + 1]];
            const Vertex& d = verts[c.firstVertex + idx[c.firstIndex + i + 2]];
            // Compared in the list's own coordinates, before the flip of y. The test uses the
            // triangle's bounding box, so one that only touches the bounds, or whose box alone
            // overlaps them, is kept.
            if (std::max({a.position.x, b.position.x, d.position.x}) < bounds.x0 ||
                std::min({a.position.x, b.position.x, d.position.x}) > bounds.x1 ||
                std::max({a.position.y, b.position.y, d.position.y}) < bounds.y0 ||
                std::min({a.position.y, b.position.y, d.position.y}) > bounds.y1)
                continue;
            for (uint32_t k = 0; k < 3; ++k)
                _indices.push_back(base + static_cast<int>(idx[c.firstIndex + i + k]));
        }
    }
    FlushGeometry();
    if (_ground.Ending()) // a frame of nothing
        Clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (_frame % 60 == 0)
        Evict();
}

bool SdlPainter::DrawnUnblended(const std::vector<Vertex>& verts, const DrawCommand& c) const {
    if (!_opaqueUnblended || c.vertexCount == 0)
        return false;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const Vertex& v = verts[c.firstVertex + i];
        if (Color::Byte(v.color.a) != 255)
            return false;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // A batch of its own costs a draw call: only a shape over a good part of the frame saves more fill than that.
    lo = glm::max(lo, glm::vec2(0.f));
    hi = glm::min(hi, glm::vec2(static_cast<float>(_width), static_cast<float>(_height)));
    // A shape off the frame has a negative side after the clamping. Without the floor at zero, two
    // negative sides would multiply to a positive area.
    const glm::vec2 size = glm::max(hi - lo, glm::vec2(0.f));
    // The box must cover at least a sixteenth of the frame: at 1280x720 that is 57600 pixels, such
    // as 320x180. The command's clip is not counted.
    return size.x * size.y * 16.f >= static_cast<float>(_width) * static_cast<float>(_height);
}

bool SdlPainter::DrawPicture(const DrawCommand& c) {
    // A picture with only the clear colour under it is rasterised onto that colour.
    const std::optional<PictureTextures::Shot> shot =
        _pictures.Ready(c, _height, _frame, _ground.Under(PictureTextures::Destination(c, _height)));
    if (!shot)
        return false; // its triangles are drawn instead
    // Asked only once a shot is in hand: a picture that falls back to triangles is reported by
    // FlushGeometry instead.
    if (_ground.DrawingPicture(shot->dst, shot->opaque, c.clipped))
        Clear();
    return SDL_RenderCopy(_renderer, shot->texture, shot->src ? &*shot->src : nullptr, &shot->dst) == 0;
}

void SdlPainter::Clear() {
    // The clear is drawn just before the first thing drawn over it, which may be clipped: the clear is not.
    if (_clipSet)
        SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, _clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    SDL_RenderClear(_renderer);
    if (_clipSet)
        SDL_RenderSetClipRect(_renderer, &_clip);
}

void SdlPainter::SetClip(const DrawCommand& c, int height) {
    if (!c.clipped) {
        if (_clipSet) {
            FlushGeometry();
            SDL_RenderSetClipRect(_renderer, nullptr);
            _clipSet = false;
        }
        return;
    }
    // Rounded outwards to whole pixels, then flipped: at height 720, a clip from y 100.5 to 200.2
    // gives top 519 and bottom 620, so 101 rows.
    const int x0 = static_cast<int>(std::floor(c.clip.x0)), x1 = static_cast<int>(std::ceil(c.clip.x1));
    const int top = height - static_cast<int>(std::ceil(c.clip.y1));
    const int bottom = height - static_cast<int>(std::floor(c.clip.y0));
    const SDL_Rect r{x0, top, x1 - x0, bottom - top};
    // An unchanged rectangle leaves the batch open, so commands under the same clip can still
    // share a draw call.
    if (engine::Expected(_clipSet && r.x == _clip.x && r.y == _clip.y && r.w == _clip.w && r.h == _clip.h))
        return;
    // The triangles gathered so far belong to the old clip and must be drawn under it.
    FlushGeometry();
    SDL_RenderSetClipRect(_renderer, &r);
    _clip = r;
    _clipSet = true;
}

void SdlPainter::FlushGeometry() {
    if (!_indices.empty()) {
        // Clear leaves the draw blend mode at none, so it has to run before the mode for this
        // batch is set. A textured batch takes its blending from the texture instead.
        if (_ground.DrawingOther())
            Clear();
        // Triangles of full opacity replace what is under them: a GL renderer then neither reads nor blends it.
        if (!_batchTexture)
            SDL_SetRenderDrawBlendMode(_renderer, _batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size()));
    }
    // Also needed when nothing was drawn: a command whose triangles were all left out still added
    // its vertices.
    _vertices.clear();
    _indices.clear();
}

void SdlPainter::DrawText(const DrawList& list, const DrawCommand& c) {
    const std::string_view text = list.TextOf(c);
    const uint64_t key = HashText(text, c.pixelSize, c.face);
    TextEntry& e = _text[key];
    // A different text under the same key fails this comparison and replaces the entry. An entry
    // left without a texture by a failure below is tried again at its next draw.
    if (!e.texture || e.pixelSize != c.pixelSize || e.face != c.face || e.text != text) {
        if (e.texture)
            SDL_DestroyTexture(e.texture);
        e = TextEntry{};
        e.text.assign(text.data(), text.size());
        e.pixelSize = c.pixelSize;
        e.face = c.face;
        TTF_Font* font = Fonts::Get(c.pixelSize, c.face);
        if (engine::Expected(!font))
            return;
        // Rendered once in white; the colour comes from the texture's colour and alpha modulation.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, e.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (engine::Expected(!s))
            return;
        e.texture = SDL_CreateTextureFromSurface(_renderer, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
        if (engine::Expected(!e.texture))
            return;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    if (engine::Expected(!e.texture))
        return;
    e.lastFrame = _frame;
    // Asked only when there is a texture to draw, so a text that failed to render does not bring
    // on the clear.
    if (_ground.DrawingOther())
        Clear();
    const SDL_Color col = ToSdl(c.color);
    SDL_SetTextureColorMod(e.texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(e.texture, col.a);
    // The origin is the text's top left corner: y 700 in a frame 720 high puts the top edge at row
    // 20.
    const SDL_Rect dst{static_cast<int>(std::lround(c.origin.x)), _height - static_cast<int>(std::lround(c.origin.y)),
                       e.w, e.h};
    SDL_RenderCopy(_renderer, e.texture, nullptr, &dst);
}

SDL_Texture* SdlPainter::TextureFor(const Texture* t) {
    if (!t || t->Width() <= 0 || t->Height() <= 0)
        return nullptr;
    TextureEntry& e = _textures[t->Id()];
    if (e.texture && (e.w != t->Width() || e.h != t->Height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, t->Width(), t->Height());
        if (!e.texture) {
            Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.w = t->Width();
        e.h = t->Height();
        // A new texture holds no pixels yet. Version 0 makes the check below upload them, which
        // relies on the source's version being other than 0.
        e.version = 0;
    }
    if (e.version != t->Version()) {
        // Rows are tightly packed at four bytes a pixel, so a width of 256 gives a pitch of 1024.
        SDL_UpdateTexture(e.texture, nullptr, t->Pixels().data(), t->Width() * 4);
        e.version = t->Version();
    }
    e.lastFrame = _frame;
    return e.texture;
}

void SdlPainter::Evict() {
    // Texts and pictures not drawn for a few seconds are dropped; they are rebuilt if they come back.
    const uint64_t keep = 180;
    // Draw calls this every 60 frames, so things outlive the limit a little: a picture on a shared
    // page last drawn in frame 100 is 140 frames old at frame 240 and stays, then goes at frame
    // 300.
    DropUnusedTextures(_text, _frame, keep);
    DropUnusedTextures(_textures, _frame, keep);
    _pictures.Evict(_frame, keep);
}

} // namespace engine
