// Static art kept as a picture: when it is offered to the painter, when it must be rasterised again, that a
// renderer which cannot compose it exactly paints its triangles instead, and (with a display) that a GL renderer
// paints the rasterised picture as the triangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/kept_triangles.h"
#include "engine/render/picture_textures.h"
#include "engine/render/sdl_painter.h"
#include "engine/render/software_rasteriser.h"
#include "engine/render/sprite_tessellation.h"

using namespace engine;

namespace {
constexpr int kW = 120, kH = 90;
const ScreenRect kView{0.f, 0.f, static_cast<float>(kW), static_cast<float>(kH)};

SpritePtr Hills(uint32_t hex = 0x3d6e35) {
    std::vector<SpriteShape> shapes(3);
    shapes[0].kind = ShapeKind::Ellipse;
    shapes[0].min = {0.f, 0.f};
    shapes[0].max = {0.6f, 0.5f};
    shapes[0].color = Color::Hex(hex);
    shapes[1].kind = ShapeKind::Rect;
    shapes[1].min = {0.4f, 0.3f};
    shapes[1].max = {1.f, 0.9f};
    shapes[1].color = Color::Hex(0xc9b66b, 0.6f); // translucent over the ellipse
    shapes[2].kind = ShapeKind::Polygon;
    shapes[2].points = {{0.1f, 0.6f}, {0.3f, 0.95f}, {0.2f, 0.7f}};
    shapes[2].color = Color::Hex(0x8d7049);
    return MakeSprite("hills", std::move(shapes));
}

ScreenMap View(glm::vec2 pan, float pixelsPerUnit) {
    ScreenMap map;
    map.m = glm::translate(glm::mat4(1.f), glm::vec3(kW / 2.f + pan.x, kH / 2.f + pan.y, 0.f)) *
            glm::scale(glm::mat4(1.f), glm::vec3(pixelsPerUnit, pixelsPerUnit, 1.f));
    return map;
}

struct Frame {
    SpritePtr sprite = Hills();
    glm::vec2 max{30, 30};
    Color tint = Color::White();
    ScreenMap map = View({0, 0}, 1.f);
};

const DrawCommand& Draw(SpriteTessellation& kept, const Frame& f, DrawList& list) {
    list.Begin(kW, kH, Color::Hex(0x6f9a50));
    kept.Draw(list, {}, f.map, f.sprite, {-30, -30}, f.max, f.tint, false, kView);
    EXPECT_EQ(list.CommandCount(), 1u);
    return list.Commands().front();
}
} // namespace

TEST(KeptPicture, IsBuiltAgainOnAChangeOfShapeTintOrSizeAndMovedOnAPan) {
    SpriteTessellation kept;
    kept.KeepAsPicture(true);
    Frame f;
    DrawList list;
    const DrawCommand first = Draw(kept, f, list);
    ASSERT_NE(first.picture, nullptr);
    const uint64_t id = first.picture->Id();
    const ScreenRect bounds = first.picture->Bounds();
    EXPECT_FALSE(bounds.Empty());

    // A pan only moves the picture: same version, shifted by the pan.
    f.map = View({7.f, -4.f}, 1.f);
    const DrawCommand moved = Draw(kept, f, list);
    ASSERT_EQ(moved.picture, first.picture);
    EXPECT_EQ(moved.picture->Version(), first.picture->Version());
    EXPECT_EQ(moved.pictureShift, glm::vec2(7.f, -4.f));

    struct Change {
        const char* what;
        void (*apply)(Frame&);
    };
    const Change changes[] = {
        {"shape", [](Frame& x) { x.sprite = Hills(0x4f8fc9); }},
        {"tint", [](Frame& x) { x.tint = Color::Hex(0xff8080); }},
        {"size",
         [](Frame& x) {
             x.max = {40, 30};
         }},
        {"on-screen size",
         [](Frame& x) {
             x.map = View({7.f, -4.f}, 1.5f);
         }},
    };
    uint64_t version = moved.picture->Version();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(f);
        const DrawCommand changed = Draw(kept, f, list);
        ASSERT_EQ(changed.picture, first.picture); // the same picture, so the painter reuses its texture's memory
        EXPECT_NE(changed.picture->Version(), version);
        EXPECT_EQ(changed.pictureShift, glm::vec2(0.f));
        version = changed.picture->Version();
        EXPECT_EQ(Draw(kept, f, list).picture->Version(), version); // and kept while nothing changes
    }
    EXPECT_EQ(first.picture->Id(), id);

    SpriteTessellation plain; // not opted in: plain triangles
    EXPECT_EQ(Draw(plain, f, list).picture, nullptr);
}

TEST(PictureTextures, RasterisesAPictureOnlyOnceItComesBackUnchanged) {
    PictureTextures textures(nullptr);
    using Plan = PictureTextures::Plan;
    struct Step {
        uint64_t id, version;
        Plan plan;
    };
    // A changed picture is drawn as triangles first: art that changes every frame is never rasterised.
    const Step steps[] = {{1, 1, Plan::Triangles}, {1, 2, Plan::Triangles}, {1, 2, Plan::Rasterise},
                          {2, 1, Plan::Triangles}, {1, 3, Plan::Triangles}, {2, 1, Plan::Rasterise}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "picture " << s.id << " version " << s.version);
        EXPECT_EQ(textures.Decide(s.id, s.version), s.plan);
    }
}

TEST(PictureTextures, ARendererThatCannotComposeThemPaintsTheTrianglesUnchanged) {
    // The software renderer has no custom blend modes: every frame of a kept picture, moved or not, paints what
    // its triangles paint.
    SpriteTessellation kept, plain;
    kept.KeepAsPicture(true);
    SoftwareRasteriser withPicture, without;
    Frame f;
    DrawList a, b;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        f.map = View({static_cast<float>(frame), 0.f}, 1.f);
        ASSERT_NE(Draw(kept, f, a).picture, nullptr);
        Draw(plain, f, b);
        ASSERT_TRUE(withPicture.Rasterise(a));
        ASSERT_TRUE(without.Rasterise(b));
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(withPicture.PixelAt(x, y), without.PixelAt(x, y)) << x << "," << y;
        }
    }
}

namespace {
// The frame a window's renderer painted, as RGBA rows top to bottom.
std::vector<uint8_t> Painted(SDL_Renderer* renderer, SdlPainter& painter, const DrawList& list) {
    painter.Draw(list);
    std::vector<uint8_t> out(static_cast<size_t>(kW) * kH * 4);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kW * 4), 0);
    return out;
}

int WorstDifference(const std::vector<uint8_t>& p, const std::vector<uint8_t>& q) {
    int worst = 0;
    for (size_t i = 0; i < p.size() && i < q.size(); ++i)
        worst = std::max(worst, std::abs(int(p[i]) - int(q[i])));
    return worst;
}

// A hidden window with an accelerated renderer, when there is a display with GL and BA_GL_TESTS=1 asks for it (the
// GL driver's own allocations then show as leaks, so add ASAN_OPTIONS=detect_leaks=0 under the sanitizers).
class GlWindow {
public:
    GlWindow() {
        if (!std::getenv("BA_GL_TESTS")) {
            _why = "set BA_GL_TESTS=1 with a display to compare a GL renderer's pictures";
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            _why = std::string("no display: ") + SDL_GetError();
            return;
        }
        _video = true;
        _window = SDL_CreateWindow("pictures", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        _renderer =
            _window ? SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (!_renderer)
            _why = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    ~GlWindow() {
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_window)
            SDL_DestroyWindow(_window);
        if (_video)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    SDL_Renderer* Renderer() const { return _renderer; }
    const std::string& WhyNot() const { return _why; }

private:
    bool _video = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::string _why;
};

// An opaque square in the frame's lower left, drawn before anything else in the list.
void AddSquare(DrawList& list) {
    list.BeginTriangles({0, 0, 0.f, list.NextSeq()});
    const Color c = Color::Hex(0x8040c0);
    list.AddVertex({0, 0}, c);
    list.AddVertex({70, 0}, c);
    list.AddVertex({70, 60}, c);
    list.AddVertex({0, 60}, c);
    list.AddTriangle(0, 1, 2);
    list.AddTriangle(0, 2, 3);
    list.EndTriangles();
}
} // namespace

TEST(PictureTextures, AWindowsRendererPaintsTheRasterisedPictureAsItsTriangles) {
    GlWindow gl;
    if (!gl.Renderer())
        GTEST_SKIP() << gl.WhyNot();
    SDL_Renderer* renderer = gl.Renderer();
    // Alone on the clear colour the picture is rasterised onto it and copied: exactly the triangles' pixels. Over
    // other drawing it is composed premultiplied, which rounds twice where the plain triangles round once.
    struct Case {
        const char* ground;
        bool overSquare;
        int worst;
    };
    for (const Case& c : {Case{"the clear colour", false, 0}, Case{"a square drawn before", true, 2}}) {
        SCOPED_TRACE(c.ground);
        SdlPainter withPicture(renderer), without(renderer);
        SpriteTessellation kept, plain;
        kept.KeepAsPicture(true);
        Frame f;
        DrawList a, b;
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE(frame);
            f.map = View({static_cast<float>(3 * frame), static_cast<float>(-frame)}, 1.f);
            for (DrawList* list : {&a, &b}) {
                list->Begin(kW, kH, Color::Hex(0x6f9a50));
                if (c.overSquare)
                    AddSquare(*list);
            }
            kept.Draw(a, {}, f.map, f.sprite, {-30, -30}, f.max, f.tint, false, kView);
            plain.Draw(b, {}, f.map, f.sprite, {-30, -30}, f.max, f.tint, false, kView);
            ASSERT_NE(a.Commands().back().picture, nullptr);
            EXPECT_LE(WorstDifference(Painted(renderer, withPicture, a), Painted(renderer, without, b)), c.worst);
        }
        EXPECT_EQ(withPicture.PictureRasterisations(), 1); // on its second frame; the moves after reuse it
        // Composed over other drawing, it is drawn from a copy on a shared page from its third frame on; the
        // background keeps its target.
        EXPECT_EQ(withPicture.PicturesCopied(), c.overSquare ? 1 : 0);
        EXPECT_EQ(withPicture.PicturesPaged(), c.overSquare ? 1 : 0);
    }
}

TEST(PictureTextures, OnlyShapesOfFullOpacityAreDrawnUnblended) {
    GlWindow gl;
    if (!gl.Renderer())
        GTEST_SKIP() << gl.WhyNot();
    // Over an opaque square, shapes whose every corner is opaque replace it and any other shape blends with it,
    // one translucent corner being enough.
    struct Case {
        const char* shape;
        float alphaFirst, alphaRest;
        int redMin, redMax; // inside the shape, over the square's red of 0x80
    };
    const Case cases[] = {
        {"opaque", 1.f, 1.f, 255, 255},
        {"translucent", .5f, .5f, 189, 194},
        {"one translucent corner", 0.f, 1.f, 140, 245},
    };
    SdlPainter painter(gl.Renderer());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        DrawList list;
        list.Begin(kW, kH, Color::Black());
        AddSquare(list);
        list.BeginTriangles({0, 0, 0.f, list.NextSeq()});
        list.AddVertex({10, 10}, Color::Hex(0xff0000, c.alphaFirst));
        list.AddVertex({40, 10}, Color::Hex(0xff0000, c.alphaRest));
        list.AddVertex({10, 40}, Color::Hex(0xff0000, c.alphaRest));
        list.AddTriangle(0, 1, 2);
        list.EndTriangles();
        const std::vector<uint8_t> p = Painted(gl.Renderer(), painter, list);
        const int x = 20, y = kH - 1 - 20; // rows top to bottom
        const int red = p[(static_cast<size_t>(y) * kW + x) * 4];
        EXPECT_GE(red, c.redMin);
        EXPECT_LE(red, c.redMax);
    }
}
