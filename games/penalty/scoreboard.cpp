/*
 * Writes the count into the text element, if it still exists.
 */
#include "games/penalty/scoreboard.h"

#include <string>

namespace Penalty {

void Scoreboard::SetCount(int value) {
    if (engine::ui::Text* t = count.Get())
        t->text = std::to_string(value);
}

} // namespace Penalty
