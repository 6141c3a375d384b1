#include "games/air_strike/enemy_look.h"

#include "base/base_behaviour.h"

#include <vector>

#include "engine/render/shape_renderer.h"

namespace Exterminator {

namespace {
// Kept between calls and given room when a scene starts: a vehicle is ruined in the middle of play.
std::vector<engine::ShapeRenderer*> shapes;
std::vector<engine::SpriteRenderer*> sprites;
} // namespace

void EnemyLook::Prepare() {
    constexpr size_t kPictureParts = 32;
    shapes.reserve(kPictureParts);
    sprites.reserve(kPictureParts);
}

void EnemyLook::ShowRuined(engine::SceneObject& enemy) {
    shapes.clear();
    enemy.GetComponentsInChildren<engine::ShapeRenderer>(shapes, true);
    const engine::Color soot = engine::Color::Hex(0x2b2622);
    for (engine::ShapeRenderer* s : shapes)
        s->color = engine::Color::Lerp(s->color, soot, 0.7f).WithAlpha(s->color.a);
    sprites.clear();
    enemy.GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
    for (engine::SpriteRenderer* s : sprites)
        s->color = engine::Color{0.36f, 0.33f, 0.3f, s->color.a}; // a tint: the picture keeps its shapes, charred
    if (engine::SceneObject* fx = enemy.Find("Effect"))
        fx->SetActive(false);
}

void EnemyLook::RuinAndRemove(engine::Component& owner) {
    ShowRuined(owner.GetSceneObject());
    owner.StartRoutine(
        Base::BaseBehaviour::DoSomethingAfterDelayEnumerator(1.f, [object = owner.GetSceneObject().GetHandle()] {
            if (engine::SceneObject* o = object.Get())
                engine::Destroy(*o);
        }));
}

} // namespace Exterminator
