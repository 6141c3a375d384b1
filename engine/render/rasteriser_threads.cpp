/*
 * Turns the window's area and the core count into a thread count and hands it to the GL driver
 * through the environment.
 */
#include "engine/render/rasteriser_threads.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine {

namespace {
constexpr int64_t kPixelsPerThread = 1280 * 720 / 4;
}

unsigned RasteriserThreadsFor(glm::ivec2 size, unsigned cores) {
    const int64_t pixels = static_cast<int64_t>(std::max(size.x, 0)) * std::max(size.y, 0);
    // Rounded up: 1920x1080 is exactly 9 shares, so 9 threads, or 8 on 8 cores.
    const int64_t wanted = std::max<int64_t>(2, (pixels + kPixelsPerThread - 1) / kPixelsPerThread);
    return static_cast<unsigned>(std::min<int64_t>(wanted, std::max(cores, 1u)));
}

void LimitRasteriserThreads(glm::ivec2 size) {
    const std::string threads = std::to_string(RasteriserThreadsFor(size, std::thread::hardware_concurrency()));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

} // namespace engine
