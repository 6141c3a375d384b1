#include "engine/app/frame_wait.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <thread>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
// The loop's C++ stack is unwound and rewound around the wait (asyncify), so the page runs in between.
// clang-format off
EM_ASYNC_JS(void, NextAnimationFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on
} // namespace

void WaitForFrame(std::chrono::steady_clock::time_point due) {
    // Half of a 60 Hz display's frame: a due time closer than this is met by the frame just shown.
    constexpr auto kHalfFrame = std::chrono::milliseconds(8);
    do {
        NextAnimationFrame();
    } while (due - std::chrono::steady_clock::now() > kHalfFrame);
}
#else
void WaitForFrame(std::chrono::steady_clock::time_point due) {
    std::this_thread::sleep_until(due);
}
#endif

} // namespace engine
