// RecycledBlocks: a dropped block serves the next object of its size class, and a live block is never handed out.
#include "engine/time/recycled_blocks.h"

#include <gtest/gtest.h>

namespace {

struct TestTag {};
using Blocks = engine::detail::RecycledBlocks<TestTag>;

TEST(RecycledBlocks, ADroppedBlockServesTheNextOfItsSizeAndNeverALiveOne) {
    void* a = Blocks::Allocate(100);
    void* b = Blocks::Allocate(100);
    EXPECT_NE(a, b);
    Blocks::Release(a, 100);
    void* c = Blocks::Allocate(120); // the same class of 65..128 bytes
    EXPECT_EQ(c, a) << "the dropped block is used again";
    void* d = Blocks::Allocate(100);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c) << "a block in use is never handed out twice";
    void* other = Blocks::Allocate(200); // another class: its own list
    EXPECT_NE(other, b);
    for (void* p : {b, c, d})
        Blocks::Release(p, 100);
    Blocks::Release(other, 200);
}

} // namespace
