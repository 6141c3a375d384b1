// The thread count of a software GL rasteriser (mesa's llvmpipe, the GL of machines without a graphics card). It
// starts one thread per core, and every frame's flush wakes them all: on 15 cores that costs the drawing thread about
// 0.2 ms, a tenth of a small scene's frame, while four threads fill a 1280x720 frame well within it. So the count
// follows the window's pixels instead. Other GL drivers ignore the setting.
#pragma once
#include <glm/vec2.hpp>

namespace engine {

/// The rasteriser threads for a window of `size` pixels on `cores` cores: one per quarter of 1280x720, at least two,
/// at most one per core (at least one).
unsigned RasteriserThreadsFor(glm::ivec2 size, unsigned cores);

/// Sets LP_NUM_THREADS for a window of `size` unless the user has set it. A window enlarged later keeps the count.
/// Call it before the GL driver loads and while no other thread may read the environment: it changes it.
void LimitRasteriserThreads(glm::ivec2 size);

} // namespace engine
