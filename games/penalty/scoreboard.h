// Scoreboard: the goal counter. It shows its own initial text until the first goal of the game.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

namespace Penalty {

class Scoreboard : public engine::Component {
public:
    /// The text element of the number (editor value).
    engine::Handle<engine::ui::Text> count;

    void SetCount(int value);
};

} // namespace Penalty
