// Test helper: whether triangles drawn from a kept build match those of a fresh build, vertex by vertex.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/draw_list.h"

namespace engine::test {

/// Positions within a thousandth of a pixel (kept triangles may be shifted), colours exactly.
inline void ExpectSameTriangles(const std::vector<Vertex>& got, const std::vector<Vertex>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(glm::distance(got[i].position, want[i].position), 0.f, 1e-3f) << "vertex " << i;
        EXPECT_EQ(got[i].color, want[i].color) << "vertex " << i;
    }
}

} // namespace engine::test
