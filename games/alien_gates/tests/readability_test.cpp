// What a player can read at both window shapes: a ship that has just left its gate, far out in the sky, is drawn
// large enough to see and aim at, and the end panel's texts and opened capsule do not cover each other.
#include <algorithm>
#include <limits>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_service.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_service.h"
#include "games/alien_gates/gate_spawn.h"
#include "games/alien_gates/tests/alien_gates_fixture.h"
#include "games/alien_gates/ui_damage.h"
#include "games/alien_gates/ui_panel_final.h"
#include "games/alien_gates/ui_panel_info.h"
#include "games/alien_gates/ui_panel_repear.h"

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

engine::ScreenRect BoundsOf(engine::SceneObject& o) {
    return o.GetComponent<engine::ui::RectTransform>()->ScreenBounds();
}

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return !a.Intersect(b).Empty();
}

// The end panel at both shapes: its title clear of the kill counter's bar, the opened capsule (its lifted top, the
// prize and the light) clear of the title "choose a capsule" and of the counter, and the cracks and the repair
// offer and the messages of the fight gone.
TEST_F(AlienGatesTest, TheEndPanelsTextsAndTheOpenedCapsuleKeepClearOfEachOtherAndOfTheCounter) {
    for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
        engine::RenderService::Of(world).SetScreenSize(screen);
        LoadAndStart();
        TheGame().GetComponent<GateSpawn>()->GameStarted = false;
        Advance(1.1f);
        UI& hud = Hud();
        for (int i = 0; i < 3; ++i)
            hud.ShowNewDamage();
        hud.ShowRepearPanel();
        hud.ShowInfoMesage("before the end");
        TheGame().player->enemyFrag = 10;
        hud.ShowFinalPanel();
        Advance(0.6f);
        const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
        EXPECT_EQ(hud.panelDamage->CrackCount(), 0) << shape;
        EXPECT_FALSE(hud.panelRepear->IsShown()) << shape;
        EXPECT_TRUE(world.FindObjectsOfType<UIPanelInfo>().empty()) << shape << ": a message over the end panel";
        EXPECT_FALSE(world.FindObjectsOfType<UIPanelInfo>(true).empty()) << shape << ": the message before was made";
        engine::SceneObject& panel = hud.panelFinal->GetSceneObject();
        engine::ui::UiService::Of(world).UpdateLayout();
        const engine::ScreenRect counter = BoundsOf(*hud.panelTop.Get());
        EXPECT_FALSE(Overlap(BoundsOf(hud.endTitleText->GetSceneObject()), counter)) << shape;
        panel.Find("btn_yellow")->GetComponent<engine::ui::Button>()->onClick.Invoke();
        Advance(1.5f);
        engine::ui::UiService::Of(world).UpdateLayout();
        engine::SceneObject& caps = *panel.Find("btn_yellow")->Find("layer_caps");
        for (engine::SceneObject* part : {caps.Find("Top"), caps.Find("Bottom"), caps.Find("Prize")}) {
            ASSERT_NE(part, nullptr);
            EXPECT_FALSE(Overlap(BoundsOf(*part), BoundsOf(hud.endTitle2Text->GetSceneObject()))) << shape;
            EXPECT_FALSE(Overlap(BoundsOf(*part), counter)) << shape;
        }
        EXPECT_FALSE(Overlap(BoundsOf(*panel.Find("btn_yellow")->Find("layer_light")), counter)) << shape;
    }
}

} // namespace
} // namespace quasoid::test
