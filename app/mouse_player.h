// The scripted mouse player: plays a round the way a new player does with a mouse, from what is on the screen. It
// looks for the ships it can see (where each is drawn, not where it is in the world), moves the pointer to one at a
// hand's speed after a reaction time, presses and holds on it and follows it while it flies, clicks off to the side
// to look around when none is in view, and stops when the round's end shows.
#pragma once
#include "app/script_line.h"

namespace app {

class ScriptDriver;

/// aim-by-mouse PATH UNTIL [TIMEOUT]: plays on PATH's objects until UNTIL is visible; notes the simulated time
/// in the summary. Fails after TIMEOUT seconds (default 120).
bool ParseMousePlayer(ScriptLine& line, Command& command);
int RunMousePlayer(ScriptDriver& driver, const Command& command);

} // namespace app
