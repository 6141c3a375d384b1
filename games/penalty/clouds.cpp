#include "games/penalty/clouds.h"

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/penalty/game.h"

namespace Penalty {

void Clouds::Start() {
    borderLeft = -10.f;
    borderRight = 10.f;
    borderTop = 7.f;
    borderBottom = 3.f;
    beyond = 15.f;
    continuous = Node().Position();

    Game::Randomize();
    const int count = engine::Random::Range(3, 6);
    for (int i = 0; i < count; ++i) {
        Game::Randomize();
        const engine::TemplatePtr tpl = PickTemplate();
        const float x = engine::Random::Range(borderLeft, borderRight);
        const float y = engine::Random::Range(borderBottom, borderTop);
        if (tpl)
            CreateCloud(tpl, x, y);
    }
    GenerateCloud();
}

engine::TemplatePtr Clouds::PickTemplate() const {
    if (templates.empty())
        return nullptr;
    return templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
}

void Clouds::CreateCloud(const engine::TemplatePtr& tpl, float x, float y) {
    engine::SceneObject& cloud = engine::Instantiate(tpl, &GetSceneObject());
    // Placed in world units while the layer itself has drifted; the layer's depth keeps clouds in their band.
    cloud.GetTransform().SetPosition({x, y, Node().Position().z});
}

void Clouds::GenerateCloud() {
    Game::Randomize();
    const engine::TemplatePtr tpl = PickTemplate();
    const float y = engine::Random::Range(borderBottom, borderTop);
    if (tpl)
        CreateCloud(tpl, beyond, y);
    Game::Randomize();
    const int r = engine::Random::Range(500, 1500);
    Game::Defer(
        [self = HandleAs<Clouds>()] {
            if (Clouds* c = self.Get())
                c->GenerateCloud();
        },
        NextCloudDelay(r));
}

void Clouds::Update() {
    continuous.x -= GetWorld().GetTime().DeltaTime() * speed;
    Node().SetPosition(continuous);
}

} // namespace Penalty
