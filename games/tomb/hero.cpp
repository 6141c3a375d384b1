/*
 * Moves the explorer with a two-state timer: SetPos and ProcessUserChoice schedule
 * SetState(Moving), then Process carries the character one step in one second and returns to Idle.
 * currentPos holds the last place reached and changes in Process only when a walk ends, so it also
 * places the coin and the lightning.
 */
#include "games/tomb/hero.h"

#include <algorithm>
#include <memory>

#include "engine/core/guard.h"
#include "engine/scene/world.h"
#include "games/tomb/global.h"
#include "games/tomb/res_hub.h"

namespace Sapper {

using R = ResHub::ResType;

engine::SceneObject* Hero::Character() const {
    engine::Animator* a = hero.Get();
    return a ? &a->GetSceneObject() : nullptr;
}

void Hero::Init(engine::SceneObject& transform, int /*size*/) {
    engine::SceneObject& character = ResHub::Create(R::CHARACTER, transform, {0.f, 0.f, 0.f});
    character.GetTransform().SetLocalPosition({-4.9f, -0.25f, 0.f});
    hero = engine::Handle<engine::Animator>(character.GetComponent<engine::Animator>());
    engine::SceneObject& coinObject = ResHub::Create(R::COIN, transform, {0.f, 0.f, 0.f});
    coin = engine::Handle<engine::Animator>(coinObject.GetComponent<engine::Animator>());
    currentPos = startPos = character.GetTransform().LocalPosition();
}

void Hero::SetState(State next) {
    state = next;
    stateTimer = 0.f;
    if (engine::Animator* a = hero.Get())
        a->Play(next == State::Idle ? "Char_static" : "Char_run");
}

void Hero::SetPos(int pos) {
    // Step 0 gives k = -1, so the hero waits one step behind startPos, at (-10.9, -3.25), and the
    // delayed walk has him on it after 4 s.
    const float k = pos > 0 ? static_cast<float>(pos) : -1.f;
    currentPos = startPos + Global::MovingDirection * k;
    if (engine::SceneObject* c = Character())
        c->GetTransform().SetLocalPosition(currentPos);
    if (pos == 0)
        Global::CallDelayed(3.0f, [this] { SetState(State::Moving); });
}

void Hero::Process() {
    stateTimer += engine::GetTime().DeltaTime();
    if (engine::Expected(state != State::Moving))
        return;
    // The clamp makes a late frame land exactly on the step: a timer of 1.03 still gives one whole
    // step.
    const float t = std::min(stateTimer, 1.f);
    engine::SceneObject* c = Character();
    if (engine::Expected(!c))
        return;
    c->GetTransform().SetLocalPosition(currentPos + Global::MovingDirection * t);
    if (t >= 1.f) {
        currentPos = c->GetTransform().LocalPosition();
        SetState(State::Idle);
    }
}

void Hero::ProcessUserChoice(bool result, bool finished) {
    // A successful last step pays its coin without a walk.
    if (result && !finished)
        Global::CallDelayed(1.8f, [this] { SetState(State::Moving); });
    if (result) {
        if (engine::Animator* c = coin.Get()) {
            c->GetSceneObject().GetTransform().SetLocalPosition(currentPos);
            c->Play("Go_bonus_coin_get");
        }
        return;
    }
    if (engine::SceneObject* c = Character()) {
        // The lightning hangs under the character's parent, so it stays when the character is
        // switched off 0.3 s later.
        if (engine::SceneObject* root = c->Parent())
            ResHub::Create(R::FX_CHAR_FIRE, *root, currentPos);
        const engine::Handle<engine::SceneObject> body = c->GetHandle();
        Global::CallDelayed(0.3f, [body] {
            if (engine::SceneObject* o = body.Get())
                o->SetActive(false);
        });
    }
    Global::PlaySound("Sapper_HeroDie");
}

} // namespace Sapper
