/*
 * Places a row of traps and plays their rise and sink as the step number changes. Init fills two
 * parallel vectors, so one index gives both a trap's animator and its dust. SetPos stores the new
 * step and queues the movements through PlayLater, while ProcessUserChoice only moves one step on
 * after a good result. Init has to come first, since PlayLater drops any index outside the
 * vectors.
 */
#include "games/tomb/trap.h"

#include <string>

#include "engine/core/guard.h"
#include "games/tomb/global.h"
#include "games/tomb/res_hub.h"

namespace Sapper {

void Trap::Init(engine::SceneObject& transform, int size) {
    traps.assign(static_cast<size_t>(size), {});
    fx.assign(static_cast<size_t>(size), {});
    for (int i = 0; i < size; ++i) {
        const float s = static_cast<float>(i);
        engine::SceneObject& trap = ResHub::Create(ResHub::ResType::TRAP, transform, {0.f, 0.f, 0.f});
        // Each trap is 6 right of and 3 above the one before: trap 2 stands at (7.343, 5.845).
        trap.GetTransform().SetLocalPosition({6.f * s - 4.657f, 3.f * s - 0.155f, 0.f});
        traps[static_cast<size_t>(i)] = engine::Handle<engine::Animator>(trap.GetComponent<engine::Animator>());
        engine::SceneObject* dust = trap.Find("trap_dust_up1");
        auto* dustFx = dust ? dust->GetComponent<engine::ParticleSystem>() : nullptr;
        if (dustFx)
            dustFx->Reserve(); // its first puff comes in the middle of play
        fx[static_cast<size_t>(i)] = engine::Handle<engine::ParticleSystem>(dustFx);
    }
}

void Trap::PlayLater(int index, const char* state, float delay) {
    // An index equal to the size is normal: after the last step the old trap rises and none sinks.
    if (engine::Expected(index < 0 || index >= static_cast<int>(traps.size())))
        return;
    const auto trap = traps[static_cast<size_t>(index)];
    const auto dust = fx[static_cast<size_t>(index)];
    const std::string name = state;
    // The lambda holds handles, not pointers, and resolves them only when the delay is over.
    Global::CallDelayed(delay, [trap, dust, name] {
        if (engine::Animator* a = trap.Get())
            a->Play(name);
        if (engine::ParticleSystem* d = dust.Get())
            d->Play();
    });
}

void Trap::SetPos(int pos) {
    const int old = currentPos;
    currentPos = pos;
    if (pos == 0) {
        PlayLater(0, "Go_trap_down", 3.5f);
    } else if (pos == old) {
        // The same step set again shows the lowered pose at once, without delay or dust.
        if (pos < static_cast<int>(traps.size())) {
            if (engine::Animator* a = traps[static_cast<size_t>(pos)].Get())
                a->Play("Go_trap_down_static");
        }
    } else {
        PlayLater(old, "Go_trap_up", 2.0f);
        PlayLater(pos, "Go_trap_down", 2.5f);
    }
}

void Trap::ProcessUserChoice(bool result, bool /*finished*/) {
    if (result)
        SetPos(currentPos + 1);
}

} // namespace Sapper
