// Shape drawings of the icon names in the game data assets, cached per name for the whole run.
#include "ui_kit/game_icons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/guard.h"
#include "engine/render/unit_shapes.h"
#include "engine/ui/image.h"

namespace UI::Icons {
namespace {
using namespace engine::shapes;

constexpr std::string_view kPrefix = "icons/";
constexpr std::string_view kRateMark = "_rate_";
constexpr Color kGold = Color::Hex(0xf2b632);
constexpr Color kGoldDark = Color::Hex(0xb07a14);
constexpr Color kWhite = Color::White();

// Shapes use a unit square with y pointing up, and later ones are drawn over earlier ones. The
// tile fills the whole square, so it has to be the first shape of an icon.
SpriteShape Tile(Color color) {
    return Box(ShapeKind::RoundedRect, {0.f, 0.f}, {1.f, 1.f}, color, 0.22f);
}

// The tile colour and the function that appends the game's emblem on top of it.
struct GameLook {
    Color tile;
    void (*emblem)(Shapes&);
};

// Wings and tail come first, so the body pushed after them covers the joints.
void Plane(Shapes& s) {
    s.push_back(
        Poly({{0.5f, 0.64f}, {0.88f, 0.44f}, {0.88f, 0.38f}, {0.5f, 0.47f}, {0.12f, 0.38f}, {0.12f, 0.44f}}, kWhite));
    s.push_back(
        Poly({{0.5f, 0.33f}, {0.68f, 0.22f}, {0.68f, 0.18f}, {0.5f, 0.24f}, {0.32f, 0.18f}, {0.32f, 0.22f}}, kWhite));
    s.push_back(
        Poly({{0.5f, 0.88f}, {0.56f, 0.76f}, {0.56f, 0.28f}, {0.5f, 0.18f}, {0.44f, 0.28f}, {0.44f, 0.76f}}, kWhite));
    s.push_back(Oval({0.5f, 0.72f}, {0.03f, 0.06f}, Color::Hex(0x2a6fc0)));
}
// The frame is an open strip with a faint fill for the net; the ball follows so that it overlaps
// both.
void Goal(Shapes& s) {
    s.push_back(Strip({{0.16f, 0.34f}, {0.16f, 0.8f}, {0.84f, 0.8f}, {0.84f, 0.34f}}, 0.05f, kWhite));
    s.push_back(Box(ShapeKind::Rect, {0.16f, 0.34f}, {0.84f, 0.8f}, kWhite.WithAlpha(0.15f)));
    s.push_back(Oval({0.5f, 0.32f}, {0.17f, 0.17f}, kWhite));
    s.push_back(Poly({{0.5f, 0.39f}, {0.567f, 0.342f}, {0.541f, 0.263f}, {0.459f, 0.263f}, {0.433f, 0.342f}},
                     Color::Hex(0x1d2433)));
}
void Pyramid(Shapes& s) {
    s.push_back(Oval({0.78f, 0.8f}, {0.09f, 0.09f}, Color::Hex(0xfff1a8)));
    s.push_back(Poly({{0.1f, 0.2f}, {0.5f, 0.82f}, {0.9f, 0.2f}}, Color::Hex(0x6b4420)));
    // The shaded side reuses the peak and the right corner of the full triangle, so it must follow
    // it and share those points if either is changed.
    s.push_back(Poly({{0.5f, 0.82f}, {0.9f, 0.2f}, {0.62f, 0.2f}}, Color::Hex(0x4e3016)));
    s.push_back(Box(ShapeKind::RoundedRect, {0.42f, 0.2f}, {0.58f, 0.44f}, Color::Hex(0x1a1008), 0.3f));
}
// The beam and the dome are pushed before the hull, which hides the dome's lower part; the three
// lights go on last.
void Saucer(Shapes& s) {
    s.push_back(Poly({{0.42f, 0.4f}, {0.58f, 0.4f}, {0.74f, 0.1f}, {0.26f, 0.1f}}, Color::Hex(0xfff1a8, 0.45f)));
    s.push_back(Oval({0.5f, 0.56f}, {0.17f, 0.15f}, Color::Hex(0x7fe8ff)));
    s.push_back(Oval({0.5f, 0.47f}, {0.38f, 0.11f}, Color::Hex(0xc9d2e3)));
    for (float x : {0.3f, 0.5f, 0.7f})
        s.push_back(Oval({x, 0.46f}, {0.035f, 0.035f}, kGold));
}
void Unknown(Shapes& s) {
    s.push_back(Box(ShapeKind::Ring, {0.25f, 0.25f}, {0.75f, 0.75f}, kWhite, 0.18f));
}

// Expects the bare game name, with prefix and rate mark already cut off, and matches it exactly.
// Any other name gets the grey tile with a ring, so the caller always has an emblem to call.
GameLook LookOf(std::string_view game) {
    if (game == "fighter")
        return {Color::Hex(0x3d8fe0), Plane};
    if (game == "penalty")
        return {Color::Hex(0x2fa36b), Goal};
    if (game == "relic_hunter")
        return {Color::Hex(0xd39a45), Pyramid};
    if (game == "alien_invasion")
        return {Color::Hex(0x6d46c8), Saucer};
    return {Color::Hex(0x5a6378), Unknown};
}

// A stack of `count` coins on the game's tile: the rate's number reads at a glance.
void Coins(Shapes& s, int count) {
    // Rates above four still draw four coins, as more would not fit the tile.
    const int n = std::clamp(count, 1, 4);
    const float step = 0.13f;
    // Centres the stack a little below the middle. Three coins start at 0.5 - 0.13 - 0.04 = 0.33,
    // which puts their centres at 0.33, 0.46 and 0.59.
    const float base = 0.5f - 0.5f * step * static_cast<float>(n - 1) - 0.04f;
    for (int i = 0; i < n; ++i) {
        const float y = base + step * static_cast<float>(i);
        // The dark oval sits 0.03 lower and shows as the coin's edge. Going from bottom to top
        // lets each coin overlap the one beneath it.
        s.push_back(Oval({0.5f, y - 0.03f}, {0.27f, 0.09f}, kGoldDark));
        s.push_back(Oval({0.5f, y}, {0.27f, 0.09f}, kGold));
        s.push_back(Oval({0.5f, y}, {0.16f, 0.045f}, Color::Hex(0xffd966)));
    }
}

// Turns an icon name into shapes. "icons/fighter_rate_3" loses its prefix, then splits into the
// game "fighter" and rate 3, giving the fighter's tile with three coins; "icons/fighter" gives the
// same tile with the plane.
engine::SpritePtr Build(const std::string& name) {
    std::string_view key = name;
    if (key.substr(0, kPrefix.size()) == kPrefix)
        key.remove_prefix(kPrefix.size());
    int rate = 0;
    if (auto mark = key.rfind(kRateMark); mark != std::string_view::npos) {
        const std::string_view digits = key.substr(mark + kRateMark.size());
        // Only a single digit from 1 to 9 counts as a rate. With "fighter_rate_12" the key stays
        // whole, matches no game and gets the fallback look.
        if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') {
            rate = digits[0] - '0';
            key = key.substr(0, mark);
        }
    }
    const GameLook look = LookOf(key);
    Shapes shapes{Tile(look.tile)};
    if (rate > 0) {
        shapes.push_back(
            Box(ShapeKind::RoundedRect, {0.08f, 0.08f}, {0.92f, 0.92f}, Color::Black().WithAlpha(0.18f), 0.2f));
        Coins(shapes, rate);
    } else {
        look.emblem(shapes);
    }
    // The sprite keeps the full name it was asked for, not the shortened key, because SetGrey
    // finds the coloured original in the cache by that name.
    return engine::MakeSprite(name, std::move(shapes));
}

// One map holds the game icons, the fixed interface icons and the grey twins, so their names must
// not clash. Being a local static, it is created on first use. Map entries do not move on
// insertion, so a reference to a slot stays valid while others are added.
std::map<std::string, engine::SpritePtr>& Cache() {
    static std::map<std::string, engine::SpritePtr> cache;
    return cache;
}

constexpr std::string_view kGreySuffix = "#grey";

// Returns the grey version of a sprite, made once per name. The recolouring is done on a copy,
// since the original may be shared by other images. The sprite must not be null.
engine::SpritePtr GreyTwin(const engine::SpritePtr& sprite) {
    const std::string name = sprite->name + std::string(kGreySuffix);
    auto& slot = Cache()[name];
    if (!slot) {
        engine::Sprite twin = *sprite;
        twin.name = name;
        for (auto& shape : twin.shapes)
            shape.color = shape.color.Greyed();
        slot = std::make_shared<const engine::Sprite>(std::move(twin));
    }
    return slot;
}

// Runs the maker only when the name is not cached yet. The maker is a plain function pointer, so
// the lambdas passed here cannot capture anything.
engine::SpritePtr Cached(const std::string& name, Shapes (*make)()) {
    auto& slot = Cache()[name];
    if (!slot)
        slot = engine::MakeSprite(name, make());
    return slot;
}

// Ten corners, 36 degrees apart, starting straight up and alternating between the outer and inner
// radius, which gives five points.
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner) {
    std::vector<glm::vec2> p;
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(90.f + 36.f * static_cast<float>(i));
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return p;
}
} // namespace

engine::SpritePtr Sprite(const std::string& iconName) {
    auto& slot = Cache()[iconName];
    if (!slot)
        slot = Build(iconName);
    return slot;
}

void SetIcon(engine::ui::Image* image, const std::string& iconName) {
    if (engine::Expected(!image))
        return;
    image->sprite = Sprite(iconName);
    // Clears any tint left from earlier use, so the icon appears in its own colours.
    image->color = Color::White();
    // The grey flag outlives a change of icon: a greyed image gets the twin of the new sprite at
    // once.
    if (image->grey)
        image->sprite = GreyTwin(image->sprite);
}

// Sets the flag on any graphic, but swaps the sprite only for an image that has one. Repeating a
// call with the same value leaves the sprite as it is.
void SetGrey(engine::ui::Graphic* graphic, bool grey) {
    if (engine::Expected(!graphic))
        return;
    graphic->grey = grey;
    auto* image = dynamic_cast<engine::ui::Image*>(graphic);
    if (engine::Expected(!image || !image->sprite))
        return;
    const std::string& name = image->sprite->name;
    // The name's suffix tells a twin from an original; without this check a second grey call would
    // make a twin of the twin.
    const bool isTwin = name.size() > kGreySuffix.size() && name.ends_with(kGreySuffix);
    if (grey && !isTwin) {
        image->sprite = GreyTwin(image->sprite);
    } else if (!grey && isTwin) {
        // Cutting the suffix gives the original's cache key: "ui/lock#grey" leads back to
        // "ui/lock".
        auto it = Cache().find(name.substr(0, name.size() - kGreySuffix.size()));
        if (it != Cache().end() && it->second)
            image->sprite = it->second;
    }
}

engine::SpritePtr Star() {
    return Cached("ui/star", [] { return Shapes{Poly(StarPoints({0.5f, 0.48f}, 0.5f, 0.21f), kWhite)}; });
}

engine::SpritePtr Coin() {
    return Cached("ui/coin", [] {
        // The gold face is smaller and set 0.04 higher than the dark disc, so the rim is 0.09
        // thick at the bottom and 0.01 at the top.
        return Shapes{Oval({0.5f, 0.5f}, {0.5f, 0.5f}, kGoldDark), Oval({0.5f, 0.54f}, {0.45f, 0.45f}, kGold),
                      Oval({0.5f, 0.54f}, {0.26f, 0.26f}, Color::Hex(0xffd966))};
    });
}

engine::SpritePtr Shard() {
    return Cached("ui/shard", [] {
        // The whole outline comes first, then a light upper right facet and a dark lower left one,
        // which meet at the centre.
        return Shapes{Poly({{0.5f, 1.f}, {0.88f, 0.62f}, {0.5f, 0.f}, {0.12f, 0.62f}}, Color::Hex(0x5cc8ff)),
                      Poly({{0.5f, 1.f}, {0.88f, 0.62f}, {0.5f, 0.5f}}, Color::Hex(0xa8e4ff)),
                      Poly({{0.12f, 0.62f}, {0.5f, 0.5f}, {0.5f, 0.f}}, Color::Hex(0x2f8fd0))};
    });
}

engine::SpritePtr Lock() {
    return Cached("ui/lock", [] {
        // The body reaches up to 0.6 and covers the lower part of the ring, leaving only its upper
        // arc as the shackle.
        return Shapes{Box(ShapeKind::Ring, {0.22f, 0.38f}, {0.78f, 0.94f}, Color::Hex(0xc9d2e3), 0.22f),
                      Box(ShapeKind::RoundedRect, {0.12f, 0.f}, {0.88f, 0.6f}, Color::Hex(0xe6ebf3), 0.18f),
                      Oval({0.5f, 0.34f}, {0.08f, 0.08f}, Color::Hex(0x3a4560)),
                      Box(ShapeKind::Rect, {0.47f, 0.14f}, {0.53f, 0.32f}, Color::Hex(0x3a4560))};
    });
}

engine::SpritePtr Pause() {
    return Cached("ui/pause", [] {
        return Shapes{Oval({0.5f, 0.5f}, {0.5f, 0.5f}, Color::Hex(0xf2b632)),
                      Box(ShapeKind::RoundedRect, {0.3f, 0.26f}, {0.44f, 0.74f}, Color::Hex(0x1d2433), 0.3f),
                      Box(ShapeKind::RoundedRect, {0.56f, 0.26f}, {0.7f, 0.74f}, Color::Hex(0x1d2433), 0.3f)};
    });
}

engine::SpritePtr Profile() {
    return Cached("ui/profile", [] {
        // The head ends at 0.5 and the shoulders start at 0.44, so a thin gap separates the two
        // white shapes.
        return Shapes{Oval({0.5f, 0.68f}, {0.18f, 0.18f}, kWhite),
                      Box(ShapeKind::RoundedRect, {0.18f, 0.06f}, {0.82f, 0.44f}, kWhite, 0.5f)};
    });
}

engine::SpritePtr Help() {
    return Cached("ui/help", [] {
        return Shapes{Strip({{0.3f, 0.68f},
                             {0.36f, 0.82f},
                             {0.5f, 0.88f},
                             {0.64f, 0.82f},
                             {0.7f, 0.68f},
                             {0.62f, 0.56f},
                             {0.5f, 0.48f},
                             {0.5f, 0.34f}},
                            0.12f, kWhite),
                      Oval({0.5f, 0.14f}, {0.075f, 0.075f}, kWhite)};
    });
}

engine::SpritePtr Settings() {
    return Cached("ui/settings", [] {
        Shapes s;
        // Eight teeth around a wheel with a hole in the middle.
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees in radians; d points outward along the tooth and n runs across
            // it.
            const float a = 0.785398f * static_cast<float>(i);
            const glm::vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
            const glm::vec2 c{0.5f, 0.5f};
            // Each tooth starts at radius 0.28, inside the wheel's 0.32, so no gap shows between
            // them, and narrows from 0.18 at the root to 0.14 at the tip.
            s.push_back(Poly({c + d * 0.28f - n * 0.09f, c + d * 0.47f - n * 0.07f, c + d * 0.47f + n * 0.07f,
                              c + d * 0.28f + n * 0.09f},
                             kWhite));
        }
        s.push_back(Oval({0.5f, 0.5f}, {0.32f, 0.32f}, kWhite));
        // The hole is a filled disc in a fixed colour, not a transparent cut-out, so it does not
        // show what lies behind the icon.
        s.push_back(Oval({0.5f, 0.5f}, {0.13f, 0.13f}, Color::Hex(0x4a5678)));
        return s;
    });
}

engine::SpritePtr Rays() {
    return Cached("ui/rays", [] {
        Shapes s;
        for (int i = 0; i < 12; ++i) {
            SpriteShape ray = Box(ShapeKind::Pie, {0.f, 0.f}, {1.f, 1.f}, kWhite.WithAlpha(0.22f));
            // Twelve wedges start every 30 degrees and span 14, leaving gaps of 16.
            ray.startDeg = 30.f * static_cast<float>(i);
            ray.sweepDeg = 14.f;
            s.push_back(ray);
        }
        s.push_back(Oval({0.5f, 0.5f}, {0.22f, 0.22f}, kWhite.WithAlpha(0.18f)));
        return s;
    });
}

} // namespace UI::Icons
