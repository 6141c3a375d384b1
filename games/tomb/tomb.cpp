/*
 * Lays out a walk's totems, door and light beams, turns taps into a side, and plays the answer.
 * Init has to come first, since the other steps work on the handles it fills. A tap on a totem of
 * the current step stores it as selectedTomb and reports 0 or 1 through onTombClick;
 * ProcessUserChoice later plays the outcome on that stored totem. currentPos links the two: it
 * decides which pair takes taps and moves on only after a safe, unfinished turn.
 */
#include "games/tomb/tomb.h"

#include "engine/core/guard.h"
#include "engine/fx/particle_system.h"
#include "games/tomb/global.h"
#include "games/tomb/tomb_click_receiver.h"
#include "records/game_turn_entity.h"

namespace Sapper {

using engine::Animator;
using engine::Handle;
using R = ResHub::ResType;

void Tomb::Init(engine::SceneObject& transform, int size) {
    leftTombs.assign(static_cast<size_t>(size), {});
    rightTombs.assign(static_cast<size_t>(size), {});
    for (int i = 0; i < size; ++i) {
        const float s = static_cast<float>(i);
        // Each step lies 6 to the right and 3 up from the one before. The left totem of step 2,
        // for example, stands at (4.62, 7.15).
        leftTombs[static_cast<size_t>(i)] = AddTomb(R::TOMB_L, {6.f * s - 7.38f, 3.f * s + 1.15f, 0.f}, transform);
        rightTombs[static_cast<size_t>(i)] = AddTomb(R::TOMB_R, {6.f * s - 1.74f, 3.f * s - 1.65f, 0.f}, transform);
    }
    const float n = static_cast<float>(size);
    engine::SceneObject& doorObject = ResHub::Create(R::DOOR, transform, {6.f * n - 4.98f, 3.f * n + 1.98f, 0.f});
    door = Handle<Animator>(doorObject.GetComponent<Animator>());
    // These offsets are relative to the door, which is the parent, so the fires follow it whatever
    // the number of steps.
    for (glm::vec3 at : {glm::vec3(-3.48f, 0.92f, 0.f), glm::vec3(1.69f, -1.64f, 0.f)}) {
        if (auto* fx = ResHub::Create(R::FX_FIRE, doorObject, at).GetComponent<engine::ParticleSystem>())
            fx->Play();
    }
    for (Handle<Animator>* beam : {&fxLightLeft, &fxLightRight}) {
        engine::SceneObject& light = ResHub::Create(R::FX_LIGHT, transform, {0.f, 0.f, 0.f});
        *beam = Handle<Animator>(light.GetComponent<Animator>());
        // The beams wait hidden at the origin until PlayLightInPos places and shows them.
        light.SetActive(false);
    }
}

Handle<Animator> Tomb::AddTomb(R resType, glm::vec3 pos, engine::SceneObject& transform) {
    engine::SceneObject& totem = ResHub::Create(resType, transform, pos);
    if (auto* receiver = totem.GetComponent<TombClickReceiver>()) {
        // The totems may take a press after the game has dropped its parts: hold the part weakly.
        std::weak_ptr<Tomb> self = weak_from_this();
        receiver->SetOnClickFunction([self](engine::SceneObject& obj) {
            if (auto tomb = self.lock())
                tomb->OnTombClick(obj);
        });
    }
    // The receiver sits on the totem's root but the animator on its child "totem". The handle
    // therefore points at the child, and the root is reached again through Parent().
    engine::SceneObject* child = totem.Find("totem");
    return Handle<Animator>(child ? child->GetComponent<Animator>() : nullptr);
}

void Tomb::OnTombClick(engine::SceneObject& obj) {
    // currentPos equals the number of steps after a safe last step that was not marked finished;
    // no pair is left to index then.
    if (engine::Expected(currentPos < 0 || currentPos >= static_cast<int>(leftTombs.size())))
        return;
    auto ownerOf = [](const Handle<Animator>& anim) -> engine::SceneObject* {
        Animator* a = anim.Get();
        return a ? a->GetSceneObject().Parent() : nullptr;
    };
    const auto& left = leftTombs[static_cast<size_t>(currentPos)];
    const auto& right = rightTombs[static_cast<size_t>(currentPos)];
    int position = -1;
    if (ownerOf(left) == &obj) {
        selectedTomb = left;
        position = 0;
    } else if (ownerOf(right) == &obj) {
        selectedTomb = right;
        position = 1;
    }
    // selectedTomb is set before this call, because the answer may be played inside the callback
    // and needs to know which totem to open.
    if (position >= 0 && onTombClick)
        onTombClick(position);
}

glm::vec3 Tomb::GetTompPos(const Handle<Animator>& anim) {
    Animator* a = anim.Get();
    engine::SceneObject* owner = a ? a->GetSceneObject().Parent() : nullptr;
    return owner ? owner->GetTransform().LocalPosition() : glm::vec3(0.f);
}

void Tomb::PlayLightInPos(const Handle<Animator>& anim, glm::vec3 pos) {
    Animator* a = anim.Get();
    if (engine::Expected(!a))
        return;
    a->GetSceneObject().SetActive(true);
    a->GetSceneObject().GetTransform().SetLocalPosition(pos);
    a->Play("God_light_start");
    Global::PlaySound("Sapper_Lights");
}

void Tomb::LightStep(int pos, float delay) {
    if (engine::Expected(pos < 0 || pos >= static_cast<int>(leftTombs.size())))
        return; // past the last step there is nothing to light
    const glm::vec3 left = GetTompPos(leftTombs[static_cast<size_t>(pos)]);
    const glm::vec3 right = GetTompPos(rightTombs[static_cast<size_t>(pos)]);
    // The callback copies the handles and positions instead of holding `this`, so it does not
    // depend on the Tomb still existing when the delay runs out.
    const Handle<Animator> beamLeft = fxLightLeft, beamRight = fxLightRight;
    Global::CallDelayed(delay, [beamLeft, beamRight, left, right] {
        PlayLightInPos(beamLeft, left);
        PlayLightInPos(beamRight, right);
    });
}

void Tomb::SetPos(int pos) {
    currentPos = pos;
    // A walk at step 0 opens with a 3 s fly-in, so its beams wait for that; a resumed one is lit
    // without delay.
    LightStep(pos, pos == 0 ? 3.0f : 0.f);
}

void Tomb::ProcessUserChoice(bool result, bool finished) {
    for (const auto& beam : {fxLightLeft, fxLightRight}) {
        if (Animator* a = beam.Get())
            a->Play("God_light_end");
    }
    Global::PlaySound("Sapper_ClickTomb");
    // Only a safe, unfinished turn moves on. A failed or finished one leaves currentPos where it
    // is and lights nothing new.
    if (result && !finished) {
        ++currentPos;
        LightStep(currentPos, 1.0f);
    }
    if (finished) {
        if (Animator* d = door.Get())
            d->Play(result ? "door_win" : "door_lose");
    }
    // The chosen totem is held by its own handle, so advancing currentPos above does not change
    // which one opens.
    if (Animator* chosen = selectedTomb.Get()) {
        chosen->Play(result ? "Go_totem_sfgood" : "Go_totem_sfevel");
        Global::PlaySound("Sapper_OpenTomb");
    }
}

void Tomb::UpdateState(const std::vector<int>& state) {
    const size_t size = leftTombs.size();
    // The record must hold exactly two entries per step; with another size no totem is touched,
    // which also keeps the indexing below in range.
    if (engine::Expected(state.size() != 2 * size))
        return;
    using Base::Network::GameTurnEntity;
    for (size_t j = 0; j < size; ++j) {
        const long step = static_cast<long>(j);
        for (int position : {0, 1}) {
            if (state[static_cast<size_t>(GameTurnEntity::RelicHunterEntry(step, position))] != GameTurnEntity::kWon)
                continue;
            if (Animator* a = (position == 0 ? leftTombs : rightTombs)[j].Get())
                a->Play("Go_totem_sfgood_static");
        }
    }
}

} // namespace Sapper
