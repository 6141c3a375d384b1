// Item pictures: one emblem per item number (gem, crown, key, goblet, scroll, amulet) on a tile whose colour belongs
// to the collection, so the same item reads the same in every row. Built once per name.
#include "menu/collections/collection_pictures.h"

#include <cstdio>
#include <map>
#include <vector>

#include "engine/render/unit_shapes.h"

namespace UI::CollectionPictures {
namespace {
using namespace engine::shapes;

// Draws item pictures and level badges from simple shapes in a unit square with y pointing up, and
// keeps each finished sprite under its name. Sprite parses a picture name into a collection and an
// item number, which choose the tile colour and the emblem; other names get the default drawing.
// LevelBadge limits the level before drawing. Both go through Cached, which calls a drawing
// function only when the name has no sprite yet. Shapes are listed from back to front, so the tile
// comes before the emblem.
constexpr Color kGold = Color::Hex(0xf2c94c);
constexpr Color kGoldDark = Color::Hex(0xb8860b);
constexpr Color kIvory = Color::Hex(0xf6efe0);
constexpr Color kInk = Color::Hex(0x1d2433);

// The radius sets the square around the centre. The thickness is not in the same units: the key's
// ring has radius 0.14 and thickness 0.32.
SpriteShape Ring(glm::vec2 centre, float r, float thickness, Color color) {
    return Box(ShapeKind::Ring, centre - glm::vec2(r), centre + glm::vec2(r), color, thickness);
}
void Gem(Shapes& s) {
    s.push_back(
        Poly({{0.26f, 0.62f}, {0.38f, 0.78f}, {0.62f, 0.78f}, {0.74f, 0.62f}, {0.5f, 0.2f}}, Color::Hex(0x4fd1c5)));
    // The darker lower part and the light top facet lie over the full outline, so they must be
    // added after it.
    s.push_back(Poly({{0.26f, 0.62f}, {0.74f, 0.62f}, {0.5f, 0.2f}}, Color::Hex(0x2c9e94)));
    s.push_back(Poly({{0.38f, 0.78f}, {0.5f, 0.62f}, {0.62f, 0.78f}}, Color::Hex(0xb2f5ea)));
}
void Crown(Shapes& s) {
    s.push_back(Poly(
        {{0.2f, 0.3f}, {0.2f, 0.7f}, {0.35f, 0.5f}, {0.5f, 0.78f}, {0.65f, 0.5f}, {0.8f, 0.7f}, {0.8f, 0.3f}}, kGold));
    s.push_back(Box(ShapeKind::Rect, {0.2f, 0.24f}, {0.8f, 0.32f}, kGoldDark));
    s.push_back(Oval({0.5f, 0.44f}, {0.05f, 0.05f}, Color::Hex(0xe53e3e)));
}
void Key(Shapes& s) {
    s.push_back(Ring({0.32f, 0.62f}, 0.14f, 0.32f, kGold));
    s.push_back(Box(ShapeKind::Rect, {0.42f, 0.58f}, {0.82f, 0.66f}, kGold));
    s.push_back(Box(ShapeKind::Rect, {0.66f, 0.44f}, {0.72f, 0.58f}, kGold));
    s.push_back(Box(ShapeKind::Rect, {0.76f, 0.48f}, {0.82f, 0.58f}, kGold));
}
void Goblet(Shapes& s) {
    s.push_back(Poly({{0.28f, 0.78f}, {0.72f, 0.78f}, {0.64f, 0.52f}, {0.36f, 0.52f}}, Color::Hex(0xd69e2e)));
    s.push_back(Box(ShapeKind::Rect, {0.46f, 0.3f}, {0.54f, 0.52f}, kGoldDark));
    s.push_back(Box(ShapeKind::RoundedRect, {0.32f, 0.22f}, {0.68f, 0.3f}, kGoldDark, 0.4f));
    s.push_back(Oval({0.5f, 0.66f}, {0.05f, 0.05f}, Color::Hex(0x63b3ed)));
}
void Scroll(Shapes& s) {
    s.push_back(Box(ShapeKind::Rect, {0.3f, 0.26f}, {0.7f, 0.74f}, kIvory));
    s.push_back(Box(ShapeKind::RoundedRect, {0.24f, 0.7f}, {0.76f, 0.8f}, Color::Hex(0xc9b48a), 0.5f));
    s.push_back(Box(ShapeKind::RoundedRect, {0.24f, 0.2f}, {0.76f, 0.3f}, Color::Hex(0xc9b48a), 0.5f));
    for (int i = 0; i < 3; ++i) {
        // The text lines start at y 0.6, 0.5 and 0.4, between the two rollers.
        const float y = 0.6f - 0.1f * static_cast<float>(i);
        s.push_back(Box(ShapeKind::Rect, {0.36f, y}, {0.64f, y + 0.03f}, Color::Hex(0x8a7a5c)));
    }
}
void Amulet(Shapes& s) {
    s.push_back(Ring({0.5f, 0.62f}, 0.2f, 0.06f, kGoldDark));
    s.push_back(Oval({0.5f, 0.4f}, {0.16f, 0.16f}, kGold));
    s.push_back(Oval({0.5f, 0.4f}, {0.09f, 0.09f}, Color::Hex(0x9f7aea)));
}

using Emblem = void (*)(Shapes&);
// The order is the item numbering: item 1 is the gem and item 6 the amulet. Moving an entry
// changes the picture of existing items.
constexpr Emblem kEmblems[] = {Gem, Crown, Key, Goblet, Scroll, Amulet};
constexpr Color kTiles[] = {Color::Hex(0x2b6cb0), Color::Hex(0x2f855a), Color::Hex(0x9b2c2c),
                            Color::Hex(0x6b46c1), Color::Hex(0xb7791f), Color::Hex(0x2c7a7b),
                            Color::Hex(0x97266d), Color::Hex(0x4a5568), Color::Hex(0x285e61)};

Shapes Tile(Color color) {
    return {Box(ShapeKind::RoundedRect, {0.f, 0.f}, {1.f, 1.f}, color, 0.2f),
            Oval({0.5f, 0.5f}, {0.4f, 0.4f}, Color::White().WithAlpha(0.12f))};
}

Shapes Default() {
    Shapes s = Tile(Color::Hex(0x4a5678));
    s.push_back(Ring({0.5f, 0.6f}, 0.16f, 0.3f, kIvory));
    // Repeats the tile colour to cut a gap in the left side of the ring, which with the stem and
    // dot below forms a question mark. If the tile colour changes, this one must change with it.
    s.push_back(Box(ShapeKind::Rect, {0.3f, 0.56f}, {0.5f, 0.64f}, Color::Hex(0x4a5678)));
    s.push_back(Box(ShapeKind::Rect, {0.46f, 0.36f}, {0.54f, 0.48f}, kIvory));
    s.push_back(Oval({0.5f, 0.26f}, {0.05f, 0.05f}, kIvory));
    return s;
}

Shapes Item(int collection, int item) {
    // Numbers start at 1 and wrap around the tables: collection 10 gets the first of the nine
    // colours again, and item 7 gets the gem. Callers must pass 1 or more, because 0 would turn
    // into a huge unsigned value before the remainder is taken.
    Shapes s = Tile(kTiles[static_cast<size_t>(collection - 1) % std::size(kTiles)]);
    kEmblems[static_cast<size_t>(item - 1) % std::size(kEmblems)](s);
    return s;
}

// Needs a level from 1 to 3, since level - 1 indexes the two colour tables directly; LevelBadge
// ensures this.
Shapes Badge(int level) {
    const Color metal[] = {Color::Hex(0xcd7f32), Color::Hex(0xc0c8d4), kGold};
    const Color rim[] = {Color::Hex(0x8a5220), Color::Hex(0x7f8a99), kGoldDark};
    const size_t i = static_cast<size_t>(level - 1);
    Shapes s{
        Poly({{0.5f, 1.f}, {0.93f, 0.75f}, {0.93f, 0.25f}, {0.5f, 0.f}, {0.07f, 0.25f}, {0.07f, 0.75f}}, rim[i]),
        Poly({{0.5f, 0.92f}, {0.86f, 0.71f}, {0.86f, 0.29f}, {0.5f, 0.08f}, {0.14f, 0.29f}, {0.14f, 0.71f}}, metal[i])};
    // One, two or three stars across the badge tell the levels apart without colour.
    for (int k = 0; k < level; ++k) {
        // Centres the row of stars on x 0.5 with a step of 0.24: level 2 gives 0.38 and 0.62,
        // level 3 gives 0.26, 0.5 and 0.74. A star is 0.22 wide, so neighbours do not touch.
        const float x = 0.5f + (static_cast<float>(k) - static_cast<float>(level - 1) / 2.f) * 0.24f;
        s.push_back(Poly({{x, 0.62f},
                          {x + 0.04f, 0.53f},
                          {x + 0.11f, 0.52f},
                          {x + 0.06f, 0.46f},
                          {x + 0.07f, 0.37f},
                          {x, 0.42f},
                          {x - 0.07f, 0.37f},
                          {x - 0.06f, 0.46f},
                          {x - 0.11f, 0.52f},
                          {x - 0.04f, 0.53f}},
                         kInk.WithAlpha(0.75f)));
    }
    return s;
}

// The name alone is the key, so it must determine make, a and b completely; a second call with the
// same name and other arguments returns the first sprite. Entries are not removed, so a sprite
// stays alive once made.
engine::SpritePtr Cached(const std::string& name, Shapes (*make)(int, int), int a, int b) {
    static std::map<std::string, engine::SpritePtr> cache;
    engine::SpritePtr& slot = cache[name];
    if (!slot)
        slot = engine::MakeSprite(name, make(a, b));
    return slot;
}
} // namespace

engine::SpritePtr Sprite(const std::string& name) {
    int collection = 0;
    int item = 0;
    char tail = 0;
    // The extra %c detects trailing text: "collection_items/2/3" yields 2 matches and is accepted,
    // while "collection_items/2/3x" yields 3 and is refused. The lower bounds keep out zero and
    // negative numbers, which Item cannot map properly.
    if (std::sscanf(name.c_str(), "collection_items/%d/%d%c", &collection, &item, &tail) == 2 && collection >= 1 &&
        item >= 1)
        return Cached(name, Item, collection, item);
    // Each unknown name gets its own cache entry although the drawing is the same, because the
    // sprite carries the requested name.
    return Cached(
        name, [](int, int) { return Default(); }, 0, 0);
}

engine::SpritePtr LevelBadge(int level) {
    // Done before the name is built, so level 7 shares the cached sprite of level 3.
    if (level < 1 || level > 3)
        level = level < 1 ? 1 : 3;
    return Cached(
        "collection_badges/" + std::to_string(level), [](int l, int) { return Badge(l); }, level, 0);
}

} // namespace UI::CollectionPictures
