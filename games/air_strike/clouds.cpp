#include "games/air_strike/clouds.h"

#include <algorithm>

#include "base/base_behaviour.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "games/air_strike/game.h"
#include "minigame_framework/autodestructable.h"

namespace Exterminator {

void Clouds::Awake() {
    ClaimInstance();
}

float Clouds::NextCloudDelay(int r, float speed) {
    // A stopped layer would wait for ever; the slowest drift stands in for it.
    return static_cast<float>(r) / 100.f / std::max(speed, 0.01f);
}

void Clouds::Start() {
    const glm::vec2 screen(engine::RenderService::Of(GetWorld()).ScreenSize());
    if (engine::Camera* camera = engine::Camera::Main()) {
        const glm::vec3 bottomLeft = camera->ScreenToWorldPoint({0.f, 0.f, 0.f});
        borderLeft = bottomLeft.x;
        borderBottom = bottomLeft.y;
        borderRight = camera->ScreenToWorldPoint({screen.x, 0.f, 0.f}).x;
        borderTop = camera->ScreenToWorldPoint({0.f, screen.y, 0.f}).y;
        beyondTop = camera->ScreenToWorldPoint({0.f, screen.y + 100.f, 0.f}).y;
    }
    continuous = Node().Position();
    z = continuous.z;
    // As many of each look as the screen ever shows at the highest speed, made now rather than mid-flight.
    for (const engine::TemplatePtr& tpl : templates)
        Base::BaseBehaviour::KeepCopies(tpl, GetSceneObject(), kCopiesPerLook);

    Game::Randomize();
    const int count = engine::Random::Range(3, 6);
    for (int i = 0; i < count; ++i) {
        Game::Randomize();
        const engine::TemplatePtr tpl = PickTemplate();
        Game::Randomize();
        const float x = engine::Random::Range(borderLeft, borderRight);
        Game::Randomize();
        const float y = engine::Random::Range(borderBottom, borderTop);
        if (tpl)
            CreateCloud(tpl, {x, y, z});
    }
    GenerateCloud();
}

engine::TemplatePtr Clouds::PickTemplate() const {
    if (templates.empty())
        return nullptr;
    return templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
}

void Clouds::CreateCloud(const engine::TemplatePtr& tpl, glm::vec3 position) {
    // A cloud that drifted out of view is put away under the layer and used again for the next of its look.
    engine::SceneObject& cloud = Base::BaseBehaviour::ReuseOrInstantiate(tpl, GetSceneObject(), position);
    if (auto* gone = cloud.GetComponent<Base::MiniGames::Autodestructable>())
        gone->recycle = true;
}

void Clouds::GenerateCloud() {
    Game::Randomize();
    const engine::TemplatePtr tpl = PickTemplate();
    Game::Randomize();
    const float x = engine::Random::Range(borderLeft, borderRight);
    if (tpl)
        CreateCloud(tpl, {x, beyondTop, z});
    Game::Randomize();
    const int r = engine::Random::Range(100, 300);
    // Counted down in Update rather than a delayed call per cloud, which would allocate a routine each time.
    _nextCloudIn = NextCloudDelay(r, speed);
}

void Clouds::Update() {
    const float dt = GetWorld().GetTime().DeltaTime();
    continuous.y -= dt * speed;
    Node().SetPosition(continuous);
    if (_nextCloudIn >= 0.f) {
        _nextCloudIn -= dt;
        if (_nextCloudIn <= 0.f)
            GenerateCloud();
    }
}

} // namespace Exterminator
