// The software rasteriser's thread count follows the window's pixels within the machine's cores, and a count the
// user chose is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/render/rasteriser_threads.h"

using namespace engine;

TEST(RasteriserThreads, OnePerQuarterOf720pWithinTwoAndTheCores) {
    struct Case {
        glm::ivec2 size;
        unsigned cores, threads;
    };
    // One thread serves 1280 * 720 / 4 = 230,400 pixels, rounded up: 1281x720 gives 922,320 /
    // 230,400, just over 4, so 5. At least two are asked for, then the cores cap the count, and
    // zero cores still give one. The 100000x100000 case has 10^10 pixels, more than 32 bits hold.
    const Case cases[] = {
        {{1280, 720}, 15, 4}, {{1281, 720}, 15, 5}, {{1920, 1080}, 15, 9},      {{3840, 2160}, 15, 15},
        {{320, 240}, 15, 2},  {{0, 0}, 15, 2},      {{-5, 720}, 15, 2},         {{1280, 720}, 3, 3},
        {{1280, 720}, 1, 1},  {{1280, 720}, 0, 1},  {{100000, 100000}, 64, 64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RasteriserThreadsFor(c.size, c.cores), c.threads)
            << c.size.x << "x" << c.size.y << " on " << c.cores << " cores";
}

TEST(RasteriserThreads, SetsTheCountOnlyWhenTheUserHasNot) {
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied because changing the environment may invalidate the pointer getenv returned;
    // afterwards `before` only tells whether the variable was set.
    const std::string saved = before ? before : "";
    unsetenv("LP_NUM_THREADS");
    LimitRasteriserThreads({1280, 720});
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_EQ(std::string(std::getenv("LP_NUM_THREADS")),
              std::to_string(RasteriserThreadsFor({1280, 720}, std::thread::hardware_concurrency())));
    // 11 is a count that a 320x240 window would not get by itself, so finding it afterwards shows
    // it was kept.
    setenv("LP_NUM_THREADS", "11", 1);
    LimitRasteriserThreads({320, 240});
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "11");
    if (before)
        setenv("LP_NUM_THREADS", saved.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}
