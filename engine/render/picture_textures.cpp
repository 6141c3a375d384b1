#include "engine/render/picture_textures.h"

#include <cmath>

#include "engine/render/kept_triangles.h"
#include "engine/render/unused_textures.h"

namespace engine {
namespace {
// The target holds premultiplied colour (straight colour blended over transparent black), so it is composed with
// "one, one minus source alpha": the result is what blending the triangles straight onto the screen gives, up to
// rounding. A renderer without custom blend modes (the software one) keeps drawing the triangles.
SDL_BlendMode Premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

bool SameGround(const std::optional<SDL_Color>& a, const std::optional<SDL_Color>& b) {
    if (!a || !b)
        return !a && !b;
    return a->r == b->r && a->g == b->g && a->b == b->b && a->a == b->a;
}

// The picture's pixels are the screen's pixels where it was built: its bounds widened to whole pixels.
SDL_Rect Pixels(const ScreenRect& b) {
    const int x0 = static_cast<int>(std::floor(b.x0)), x1 = static_cast<int>(std::ceil(b.x1));
    const int y0 = static_cast<int>(std::floor(b.y0)), y1 = static_cast<int>(std::ceil(b.y1));
    return {x0, y0, x1 - x0, y1 - y0}; // y from the bottom
}
} // namespace

PictureTextures::PictureTextures(SDL_Renderer* renderer) : _renderer(renderer), _pages(renderer, Premultiplied()) {}

PictureTextures::~PictureTextures() {
    for (auto& [id, e] : _entries) {
        if (e.texture)
            SDL_DestroyTexture(e.texture);
    }
}

PictureTextures::Plan PictureTextures::Decide(uint64_t id, uint64_t version, const std::optional<SDL_Color>& ground) {
    Entry& e = _entries[id];
    if (e.version != version) {
        // Art that changes every frame would be rasterised every frame for nothing: a picture is first drawn as
        // triangles, and rasterised when it comes back unchanged.
        e.version = version;
        e.rasterised = false;
        return Plan::Triangles;
    }
    return e.rasterised && SameGround(e.ground, ground) ? Plan::Reuse : Plan::Rasterise;
}

SDL_Rect PictureTextures::Destination(const DrawCommand& c, int screenHeight) {
    if (!c.picture)
        return {};
    const SDL_Rect r = Pixels(c.picture->Bounds());
    // A move is rounded to whole pixels.
    return {r.x + static_cast<int>(std::lround(c.pictureShift.x)),
            screenHeight - (r.y + r.h + static_cast<int>(std::lround(c.pictureShift.y))), r.w, r.h};
}

std::optional<PictureTextures::Shot> PictureTextures::Ready(const DrawCommand& c, int screenHeight, uint64_t frame,
                                                            const std::optional<SDL_Color>& ground) {
    if (_unsupported || !c.picture || c.picture->Bounds().Empty())
        return std::nullopt;
    const KeptTriangles& p = *c.picture;
    const Plan plan = Decide(p.Id(), p.Version(), ground);
    Entry& e = _entries[p.Id()];
    e.lastFrame = frame;
    if (plan == Plan::Triangles)
        return std::nullopt;
    if (plan == Plan::Rasterise && !Rasterise(e, c, ground))
        return std::nullopt;
    if (e.paged) {
        const std::optional<PicturePages::Place> place = _pages.Find(p.Id());
        if (!place) { // lost its place when the pages were packed again: rasterised anew
            e.paged = false;
            e.rasterised = false;
            return std::nullopt;
        }
        return Shot{place->texture, place->src, Destination(c, screenHeight), false};
    }
    return Shot{e.texture, std::nullopt, Destination(c, screenHeight), e.ground.has_value()};
}

bool PictureTextures::Rasterise(Entry& e, const DrawCommand& c, const std::optional<SDL_Color>& ground) {
    const SDL_Rect at = Pixels(c.picture->Bounds());
    const int x0 = at.x, top = at.y + at.h, w = at.w, h = at.h;
    e.rasterised = false; // until the new pixels are in
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE) ||
        (info.max_texture_width > 0 && w > info.max_texture_width) ||
        (info.max_texture_height > 0 && h > info.max_texture_height))
        return false;
    // Each build gets a new target; Settle later copies it onto a shared page (or into a plain texture) and lets the
    // target go.
    if (e.texture)
        SDL_DestroyTexture(e.texture);
    if (e.paged)
        _pages.Remove(c.picture->Id());
    e.paged = false;
    e.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    e.pending = false;
    if (!e.texture)
        return false;
    // Also the test of a renderer that composes pictures exactly (the software one cannot).
    if (SDL_SetTextureBlendMode(e.texture, Premultiplied()) != 0) {
        _unsupported = true;
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        return false;
    }
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    e.w = w;
    e.h = h;
    // Over a known ground the target starts as that colour and the triangles blend onto it as onto the screen: the
    // texture holds the screen's pixels, opaque, and is copied without blending.
    SDL_SetTextureBlendMode(e.texture, ground ? SDL_BLENDMODE_NONE : Premultiplied());
    const SDL_Color under = ground.value_or(SDL_Color{0, 0, 0, 0});
    const KeptTriangles& p = *c.picture;
    _vertices.clear();
    _indices.clear();
    for (const Vertex& v : p.Vertices()) {
        const SDL_Color col{Color::Byte(v.color.r), Color::Byte(v.color.g), Color::Byte(v.color.b),
                            Color::Byte(v.color.a)};
        _vertices.push_back(
            {{v.position.x - static_cast<float>(x0), static_cast<float>(top) - v.position.y}, col, {v.uv.x, v.uv.y}});
    }
    for (uint32_t i : p.Indices())
        _indices.push_back(static_cast<int>(i));
    SDL_Texture* const screen = SDL_GetRenderTarget(_renderer);
    if (SDL_SetRenderTarget(_renderer, e.texture) != 0)
        return false;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, under.r, under.g, under.b, under.a);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    SDL_SetRenderTarget(_renderer, screen);
    e.rasterised = true;
    e.pending = !ground;
    if (e.pending)
        _pending.push_back(p.Id());
    e.ground = ground;
    ++_rasterisations;
    return true;
}

void PictureTextures::Settle() {
    // A GL driver may spend far longer composing a texture that was rendered into over other drawing than a plain
    // one: mesa's software one takes about a tenth of a millisecond of the calling thread for each, against 15 µs.
    // So such a picture is copied onto a shared page once rasterised (into a plain texture of its own when it finds
    // no room there). This runs before a frame draws anything: the frame it was rasterised in has been shown, its
    // pixels are done, and reading them back waits for nothing. A picture on the bare ground (the background, drawn
    // first and opaque) costs no more from its target, and copying its frame and a half of pixels would take
    // milliseconds: it stays there.
    for (uint64_t id : _pending) {
        const auto it = _entries.find(id);
        if (it == _entries.end() || !it->second.pending)
            continue;
        Entry& e = it->second;
        e.pending = false;
        _pixels.resize(static_cast<size_t>(e.w) * static_cast<size_t>(e.h));
        SDL_Texture* const screen = SDL_GetRenderTarget(_renderer);
        const bool read =
            SDL_SetRenderTarget(_renderer, e.texture) == 0 &&
            SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _pixels.data(), e.w * 4) == 0;
        SDL_SetRenderTarget(_renderer, screen);
        if (!read)
            continue; // drawn from the target, as before
        if (_pages.Put(id, e.w, e.h, _pixels)) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
            e.paged = true;
            ++_settled;
            ++_paged;
            continue;
        }
        SDL_Texture* plain = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, e.w, e.h);
        if (!plain)
            continue;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetTextureBlendMode(e.texture, &blend);
        SDL_SetTextureBlendMode(plain, blend);
        SDL_SetTextureScaleMode(plain, SDL_ScaleModeNearest);
        if (SDL_UpdateTexture(plain, nullptr, _pixels.data(), e.w * 4) != 0) {
            SDL_DestroyTexture(plain);
            continue;
        }
        SDL_DestroyTexture(e.texture);
        e.texture = plain;
        ++_settled;
    }
    _pending.clear();
}

void PictureTextures::Evict(uint64_t frame, uint64_t keep) {
    for (const auto& [id, e] : _entries) {
        if (e.paged && frame - e.lastFrame > keep)
            _pages.Remove(id);
    }
    DropUnusedTextures(_entries, frame, keep);
}

} // namespace engine
