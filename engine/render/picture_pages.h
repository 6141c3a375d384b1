// PicturePages: the plain textures that settled pictures are packed into, side by side on shelves. Pictures drawn
// one after another from one texture spare a GL driver a texture switch each: with mesa's software GL, some twenty
// pictures from twenty textures cost the main thread about a tenth of a millisecond more than from one. Each
// picture's pixels are kept, so that once a page is full of the places of pictures gone (a vehicle that turned, a
// cloud that left), the live ones are packed again from the start.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace engine {

class PicturePages {
public:
    static constexpr int kLargest = 512; // a picture larger in either side keeps a texture of its own

    /// Pages of `side` pixels square, at most `maxPages` of them, drawn with `blend`.
    PicturePages(SDL_Renderer* renderer, SDL_BlendMode blend, int side = 1024, int maxPages = 2);
    ~PicturePages();
    PicturePages(const PicturePages&) = delete;
    PicturePages& operator=(const PicturePages&) = delete;

    /// Packs the `w` x `h` ARGB pixels of picture `id` in place of any earlier ones; false when they find no room
    /// even once the pages are packed again (the picture is then not on a page).
    bool Put(uint64_t id, int w, int h, std::span<const uint32_t> pixels);
    void Remove(uint64_t id);

    struct Place {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};
    };
    /// Where picture `id` is, if it is on a page.
    std::optional<Place> Find(uint64_t id) const;
    /// How many times the pages were packed again.
    int Repacks() const { return _repacks; }

private:
    struct Picture {
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;
        int page = -1;
        SDL_Rect src{};
    };
    struct Shelf {
        int y = 0, h = 0, x = 0; // x: where the next picture goes
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int bottom = 0; // where the next shelf goes
    };
    bool Pack(Picture& p);
    bool PackIn(int page, Picture& p);
    bool Upload(const Picture& p);
    void Repack();

    SDL_Renderer* _renderer;
    SDL_BlendMode _blend;
    int _side, _maxPages;
    std::vector<Page> _pages;
    std::unordered_map<uint64_t, Picture> _pictures;
    int _repacks = 0;
};

} // namespace engine
