#include "engine/render/picture_pages.h"

#include <algorithm>

namespace engine {
namespace {
constexpr int kGutter = 1; // between neighbours, so that no sampling reaches into another picture
}

PicturePages::PicturePages(SDL_Renderer* renderer, SDL_BlendMode blend, int side, int maxPages)
    : _renderer(renderer), _blend(blend), _side(side), _maxPages(maxPages) {}

PicturePages::~PicturePages() {
    for (Page& page : _pages) {
        if (page.texture)
            SDL_DestroyTexture(page.texture);
    }
}

bool PicturePages::Put(uint64_t id, int w, int h, std::span<const uint32_t> pixels) {
    Remove(id);
    if (w <= 0 || h <= 0 || w > std::min(kLargest, _side) || h > std::min(kLargest, _side) ||
        pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
        return false;
    Picture p;
    p.w = w;
    p.h = h;
    p.pixels.assign(pixels.begin(), pixels.begin() + static_cast<ptrdiff_t>(w) * h);
    if (!Pack(p)) {
        // The pages hold the places of pictures gone: the live ones are packed again from the start.
        Repack();
        if (!Pack(p))
            return false;
    }
    if (!Upload(p))
        return false;
    _pictures.emplace(id, std::move(p));
    return true;
}

void PicturePages::Remove(uint64_t id) {
    _pictures.erase(id); // its place stays taken until the pages are packed again
}

std::optional<PicturePages::Place> PicturePages::Find(uint64_t id) const {
    const auto it = _pictures.find(id);
    if (it == _pictures.end() || it->second.page < 0)
        return std::nullopt;
    return Place{_pages[static_cast<size_t>(it->second.page)].texture, it->second.src};
}

bool PicturePages::Pack(Picture& p) {
    for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
        if (PackIn(i, p))
            return true;
    }
    if (static_cast<int>(_pages.size()) >= _maxPages)
        return false;
    Page page;
    page.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, _side, _side);
    if (!page.texture)
        return false;
    SDL_SetTextureBlendMode(page.texture, _blend);
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeNearest);
    _pages.push_back(std::move(page));
    return PackIn(static_cast<int>(_pages.size()) - 1, p);
}

bool PicturePages::PackIn(int index, Picture& p) {
    Page& page = _pages[static_cast<size_t>(index)];
    const int w = p.w + kGutter, h = p.h + kGutter;
    // The lowest shelf it fits on, so that short pictures do not take up the tall shelves.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.h >= h && s.x + w <= _side && (!best || s.h < best->h))
            best = &s;
    }
    if (!best) {
        if (page.bottom + h > _side || w > _side)
            return false;
        page.shelves.push_back({page.bottom, h, 0});
        page.bottom += h;
        best = &page.shelves.back();
    }
    p.page = index;
    p.src = {best->x, best->y, p.w, p.h};
    best->x += w;
    return true;
}

bool PicturePages::Upload(const Picture& p) {
    SDL_Texture* texture = _pages[static_cast<size_t>(p.page)].texture;
    return SDL_UpdateTexture(texture, &p.src, p.pixels.data(), p.w * 4) == 0;
}

void PicturePages::Repack() {
    ++_repacks;
    for (Page& page : _pages) {
        page.shelves.clear();
        page.bottom = 0;
    }
    // Tallest first packs shelves tightest.
    std::vector<std::pair<uint64_t, Picture*>> live;
    live.reserve(_pictures.size());
    for (auto& [id, p] : _pictures)
        live.emplace_back(id, &p);
    std::sort(live.begin(), live.end(), [](const auto& a, const auto& b) {
        return a.second->h != b.second->h ? a.second->h > b.second->h : a.first < b.first;
    });
    for (auto& [id, p] : live) {
        if (!Pack(*p) || !Upload(*p))
            p->page = -1; // not on a page any more: its owner rasterises it again
    }
    std::erase_if(_pictures, [](const auto& kv) { return kv.second.page < 0; });
}

} // namespace engine
