// Pictures packed onto shared pages: each keeps its own pixels at its own place, a page full of the places of
// pictures gone is packed again with the live ones' pixels intact, and what cannot fit is refused.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/picture_pages.h"

using namespace engine;

namespace {

// A software renderer drawing into a surface: a page's place is copied onto it and read back.
class Pages : public ::testing::Test {
protected:
    static constexpr int kSide = 64;
    void SetUp() override {
        _screen = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(_screen, nullptr);
        _renderer = SDL_CreateSoftwareRenderer(_screen);
        ASSERT_NE(_renderer, nullptr);
    }
    void TearDown() override {
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_screen)
            SDL_FreeSurface(_screen);
    }
    static std::vector<uint32_t> Picture(int w, int h, uint32_t seed) {
        std::vector<uint32_t> p(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = 0xff000000u | ((seed * 2654435761u + static_cast<uint32_t>(i) * 40503u) & 0xffffffu);
        return p;
    }
    // The pixels drawn from the place of `id`, or nothing when it is on no page.
    std::vector<uint32_t> Drawn(const PicturePages& pages, uint64_t id) {
        const auto place = pages.Find(id);
        if (!place)
            return {};
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        const SDL_Rect dst{0, 0, place->src.w, place->src.h};
        SDL_RenderCopy(_renderer, place->texture, &place->src, &dst);
        SDL_RenderFlush(_renderer);
        std::vector<uint32_t> out;
        for (int y = 0; y < place->src.h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_screen->pixels) +
                                                                static_cast<size_t>(y) * _screen->pitch);
            out.insert(out.end(), row, row + place->src.w);
        }
        return out;
    }

    SDL_Surface* _screen = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace

TEST_F(Pages, PicturesShareAPageEachWithItsOwnPixels) {
    PicturePages pages(_renderer, SDL_BLENDMODE_NONE, kSide, 1);
    const int sizes[][2] = {{20, 12}, {9, 30}, {30, 9}, {12, 12}, {40, 7}};
    for (uint64_t id = 0; id < 5; ++id)
        ASSERT_TRUE(pages.Put(id, sizes[id][0], sizes[id][1], Picture(sizes[id][0], sizes[id][1], 7 + id))) << id;
    for (uint64_t id = 0; id < 5; ++id) {
        EXPECT_EQ(pages.Find(id)->texture, pages.Find(0)->texture) << id;
        EXPECT_EQ(Drawn(pages, id), Picture(sizes[id][0], sizes[id][1], 7 + id)) << id;
    }
    // Put again, a picture takes new pixels (and a new size) in place of its old ones.
    ASSERT_TRUE(pages.Put(3, 14, 5, Picture(14, 5, 99)));
    EXPECT_EQ(Drawn(pages, 3), Picture(14, 5, 99));
    EXPECT_EQ(pages.Repacks(), 0);
}

TEST_F(Pages, AFullPageIsPackedAgainWithTheLivePicturesIntactAndWhatCannotFitIsRefused) {
    PicturePages pages(_renderer, SDL_BLENDMODE_NONE, kSide, 1);
    // Four of 30 x 30 fill the page (each takes a pixel more for the gutter).
    for (uint64_t id = 0; id < 4; ++id)
        ASSERT_TRUE(pages.Put(id, 30, 30, Picture(30, 30, id)));
    EXPECT_FALSE(pages.Put(4, 30, 30, Picture(30, 30, 4))); // no room, even packed again
    EXPECT_FALSE(pages.Find(4));
    for (uint64_t id = 0; id < 4; ++id)
        EXPECT_EQ(Drawn(pages, id), Picture(30, 30, id)) << id;

    pages.Remove(0);
    pages.Remove(2);
    const int repacks = pages.Repacks();
    ASSERT_TRUE(pages.Put(5, 30, 30, Picture(30, 30, 5))); // fits only in the place of a picture gone
    ASSERT_TRUE(pages.Put(6, 30, 30, Picture(30, 30, 6)));
    EXPECT_GT(pages.Repacks(), repacks);
    EXPECT_FALSE(pages.Find(0));
    EXPECT_FALSE(pages.Find(2));
    for (uint64_t id : {1, 3, 5, 6})
        EXPECT_EQ(Drawn(pages, id), Picture(30, 30, static_cast<uint32_t>(id))) << id;

    // Larger than a page, or than a picture may be on one: it keeps a texture of its own.
    EXPECT_FALSE(pages.Put(7, kSide + 1, 4, Picture(kSide + 1, 4, 7)));
    PicturePages big(_renderer, SDL_BLENDMODE_NONE, 2048, 1);
    EXPECT_FALSE(big.Put(8, PicturePages::kLargest + 1, 4, Picture(PicturePages::kLargest + 1, 4, 8)));
    EXPECT_TRUE(big.Put(9, PicturePages::kLargest, 4, Picture(PicturePages::kLargest, 4, 9)));
}
