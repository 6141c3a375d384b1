#include "games/penalty/clouds.h"

#include "base/base_behaviour.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/penalty/game.h"
#include "minigame_framework/autodestructable.h"

namespace Penalty {

void Clouds::Start() {
    borderLeft = -10.f;
    borderRight = 10.f;
    borderTop = 7.f;
    borderBottom = 3.f;
    beyond = 15.f;
    continuous = Node().Position();
    // As many of each look as the sky ever shows, made now rather than mid-game.
    for (const engine::TemplatePtr& tpl : templates)
        Base::BaseBehaviour::KeepCopies(tpl, GetSceneObject(), kCopiesPerLook);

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
    // Placed in world units while the layer itself has drifted; the layer's depth keeps clouds in their band. A
    // cloud that drifted out of view is put away and used again for the next of its look.
    engine::SceneObject& cloud =
        Base::BaseBehaviour::ReuseOrInstantiate(tpl, GetSceneObject(), {x, y, Node().Position().z});
    if (auto* gone = cloud.GetComponent<Base::MiniGames::Autodestructable>())
        gone->recycle = true;
}

void Clouds::GenerateCloud() {
    Game::Randomize();
    const engine::TemplatePtr tpl = PickTemplate();
    const float y = engine::Random::Range(borderBottom, borderTop);
    if (tpl)
        CreateCloud(tpl, beyond, y);
    Game::Randomize();
    const int r = engine::Random::Range(500, 1500);
    // Counted down in Update rather than a delayed call per cloud, which would allocate a routine each time.
    _nextCloudIn = NextCloudDelay(r);
}

void Clouds::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    continuous.x -= dt * speed;
    Node().SetPosition(continuous);
    if (_nextCloudIn >= 0.f) {
        _nextCloudIn -= dt;
        if (_nextCloudIn <= 0.f)
            GenerateCloud();
    }
}

} // namespace Penalty
