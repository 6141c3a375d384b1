// Where a hint goes beside the element it describes: on whichever side of the element has room for it, never over
// the element, wholly on the screen, with the point its pointer reaches out to on the element's edge.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

namespace Tutorial {

/// The hint's side of its target.
enum class HintSide { Below, Above, Right, Left };

struct HintPlace {
    engine::ScreenRect hint;
    HintSide side = HintSide::Below;
    /// Where the pointer leaves the hint's edge, and where its tip stops, just short of the target.
    glm::vec2 base{0.f};
    glm::vec2 tip{0.f};
    /// False when no side had room: the hint then sits on the roomiest side, clamped on screen.
    bool fits = false;
};

/// All in screen pixels. `gap` is kept between the hint and its target (the pointer's length), `margin` between
/// the hint and the screen's edges. Of the sides with room, the roomiest one wins; below before above before right
/// before left on a tie, so a hint under a row reads on.
HintPlace PlaceHint(const engine::ScreenRect& target, glm::vec2 size, const engine::ScreenRect& screen, float gap,
                    float margin);

/// True when the two rectangles share an area (touching edges do not count).
bool Overlaps(const engine::ScreenRect& a, const engine::ScreenRect& b);
/// True when `inner` lies wholly inside `outer`.
bool Inside(const engine::ScreenRect& inner, const engine::ScreenRect& outer);

} // namespace Tutorial
