#include "tutorial/hint_placement.h"

#include <algorithm>
#include <array>

namespace Tutorial {
namespace {

/// `start` clamped so that a span of `length` from it stays in [lo, hi]; a span longer than that starts at lo.
float ClampSpan(float start, float length, float lo, float hi) {
    return std::max(lo, std::min(start, hi - length));
}

} // namespace

HintPlace PlaceHint(const engine::ScreenRect& target, glm::vec2 size, const engine::ScreenRect& screen, float gap,
                    float margin) {
    const engine::ScreenRect room{screen.x0 + margin, screen.y0 + margin, screen.x1 - margin, screen.y1 - margin};
    // Spare room on each side once the hint and its gap are in; negative: the hint does not fit there.
    const std::array<float, 4> spare = {
        target.y0 - room.y0 - gap - size.y, // below
        room.y1 - target.y1 - gap - size.y, // above
        room.x1 - target.x1 - gap - size.x, // right
        target.x0 - room.x0 - gap - size.x, // left
    };
    // Across a side the hint must also fit the screen's other axis.
    const bool acrossX = size.x <= room.x1 - room.x0, acrossY = size.y <= room.y1 - room.y0;
    int best = -1, roomiest = 0;
    for (int i = 0; i < 4; ++i) {
        const bool across = i < 2 ? acrossX : acrossY;
        if (across && spare[i] >= 0.f && (best < 0 || spare[i] > spare[best]))
            best = i;
        if (spare[i] > spare[roomiest])
            roomiest = i;
    }
    HintPlace place;
    place.fits = best >= 0;
    place.side = static_cast<HintSide>(place.fits ? best : roomiest);
    const glm::vec2 centre{0.5f * (target.x0 + target.x1), 0.5f * (target.y0 + target.y1)};
    glm::vec2 corner{0.f};
    switch (place.side) {
    case HintSide::Below:
        corner = {centre.x - 0.5f * size.x, target.y0 - gap - size.y};
        break;
    case HintSide::Above:
        corner = {centre.x - 0.5f * size.x, target.y1 + gap};
        break;
    case HintSide::Right:
        corner = {target.x1 + gap, centre.y - 0.5f * size.y};
        break;
    case HintSide::Left:
        corner = {target.x0 - gap - size.x, centre.y - 0.5f * size.y};
        break;
    }
    // Sliding along the side keeps the hint off the target; only the clamp onto the screen may not.
    corner.x = ClampSpan(corner.x, size.x, room.x0, room.x1);
    corner.y = ClampSpan(corner.y, size.y, room.y0, room.y1);
    place.hint = {corner.x, corner.y, corner.x + size.x, corner.y + size.y};

    // The pointer leaves the hint where the hint and the target face each other, as near the target's centre as
    // both allow, and stops a few pixels short of the target's edge.
    const float inset = std::min(0.5f * std::min(size.x, size.y), 40.f), shortOf = std::min(4.f, 0.25f * gap);
    const bool vertical = place.side == HintSide::Below || place.side == HintSide::Above;
    if (vertical) {
        const float lo = std::max(place.hint.x0 + inset, target.x0), hi = std::min(place.hint.x1 - inset, target.x1);
        const float x = lo <= hi ? std::clamp(centre.x, lo, hi)
                                 : std::clamp(centre.x, place.hint.x0 + inset, place.hint.x1 - inset);
        const bool below = place.side == HintSide::Below;
        place.base = {x, below ? place.hint.y1 : place.hint.y0};
        place.tip = {x, below ? target.y0 - shortOf : target.y1 + shortOf};
    } else {
        const float lo = std::max(place.hint.y0 + inset, target.y0), hi = std::min(place.hint.y1 - inset, target.y1);
        const float y = lo <= hi ? std::clamp(centre.y, lo, hi)
                                 : std::clamp(centre.y, place.hint.y0 + inset, place.hint.y1 - inset);
        const bool right = place.side == HintSide::Right;
        place.base = {right ? place.hint.x0 : place.hint.x1, y};
        place.tip = {right ? target.x1 + shortOf : target.x0 - shortOf, y};
    }
    return place;
}

bool Overlaps(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return !a.Intersect(b).Empty();
}

bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

} // namespace Tutorial
