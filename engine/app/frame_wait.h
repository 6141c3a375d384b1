// Waiting between frames. A desktop loop sleeps; a page must hand the browser its turn (its events, the answers
// of requests, the repaint of the canvas) and is paced by the display's animation frames instead.
#pragma once
#include <chrono>

namespace engine {

/// Natively, sleeps until `due`. In a browser, yields to the page for one animation frame at least, and on until
/// `due` is less than half a frame away, so a loop that runs frames back to back still lets the page live.
void WaitForFrame(std::chrono::steady_clock::time_point due);

} // namespace engine
