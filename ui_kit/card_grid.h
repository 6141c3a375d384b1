// CardGrid: lays equal cards out in the grid that shows them largest: one row of four on a wide screen, two by two
// on a tall one. It drives each card's placement during the layout pass, scaling the card as a whole so its
// contents keep their designed proportions.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/rect_transform.h"

namespace UI {

class CardGrid : public engine::Component, public engine::ui::ILayoutDriver {
public:
    /// The cards' designed size and the gap between cells, in the container's units.
    glm::vec2 cardSize{280.f, 380.f};
    float spacing = 24.f;
    /// Cards never grow beyond this factor of their designed size.
    float maxScale = 2.2f;
    /// Margins of the grid's area inside the container: left, bottom, right, top.
    glm::vec4 insets{0.f};

    /// Makes a child of the container a card placed by this grid; other children keep their own layout.
    void Adopt(engine::SceneObject& card);
    void DriveLayout(engine::ui::RectTransform& driven, glm::vec2 parentSize) override;

    /// Columns and scale for `count` cards in a container of `size`: the choice with the largest cards.
    struct Fit {
        int columns = 1;
        float scale = 1.f;
    };
    Fit Choose(int count, glm::vec2 size) const;
};

} // namespace UI
