// What a player can read at both window shapes: a ship that has just left its gate, far out in the sky, is drawn
// large enough to see and aim at.
#include <algorithm>
#include <limits>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_service.h"
#include "games/alien_gates/gate_spawn.h"
#include "games/alien_gates/tests/alien_gates_fixture.h"

namespace quasoid::test {
namespace {

// Width on screen, in pixels, of every mesh of the object as the main camera sees it.
float ScreenWidth(engine::SceneObject& o) {
    engine::Camera& camera = *engine::Camera::Main();
    std::vector<engine::MeshRenderer*> meshes;
    o.GetComponentsInChildren(meshes);
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (engine::MeshRenderer* m : meshes)
        for (const glm::vec3& p : m->mesh->positions) {
            const float x = camera.WorldToScreenPoint(m->Node().TransformPoint(p)).x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    return hi - lo;
}

TEST_F(AlienGatesTest, AShipAtTheFarthestGateIsAtLeastFortyEightPixelsAcrossAtBothShapes) {
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
        engine::RenderService::Of(world).SetScreenSize(screen);
        LoadAndStart();
        TheGame().GetComponent<GateSpawn>()->GameStarted = false;
        // The farthest a gate opens, at the lowest it opens, a ship fresh out of it.
        Alien& ship = AlienAhead(1799.f);
        ship.GetSceneObject().GetTransform().SetPosition(glm::vec3(0.f, -450.f, 1799.f));
        world.StepFrame();
        EXPECT_GE(ScreenWidth(ship.GetSceneObject()), 48.f) << screen.x << "x" << screen.y;
    }
}

} // namespace
} // namespace quasoid::test
