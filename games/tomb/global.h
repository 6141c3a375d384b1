// Global: what every class of the tomb game shares: the layout steps, the component that runs delayed calls
// (the game driver) and the sound door.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/time/routine.h"
#include "minigame_framework/turn_service.h"

namespace Sapper {

class Global {
public:
    static constexpr float TileStepX = 6.0f;
    static constexpr float TileStepY = 3.0f;
    static constexpr float BigTileStepX = 15.0f;
    static constexpr float BigTileStepY = 7.5f;
    /// One step forward up the corridor.
    static constexpr glm::vec3 MovingDirection{TileStepX, TileStepY, 0.f};

    /// Where delayed calls run; they die with it.
    static inline engine::Handle<engine::Component> instance;
    /// Where the parts' sounds go; null: silent.
    static inline std::shared_ptr<Base::MiniGames::SoundOutput> soundOutput;

    static void SetInstance(engine::Component& component) { instance = component.GetHandle(); }
    /// Runs task once after `time` seconds of scaled game time on `instance`, never inside this call (a delay of 0
    /// runs on a later frame). Dropped when no instance is set or it has gone.
    static void CallDelayed(float time, std::function<void()> task);
    /// The timed sequence behind CallDelayed: one wait, one call.
    static engine::Routine WaitAndCall(float time, std::function<void()> task);
    /// A one-shot sound by its full key ("Sapper_Lights").
    static void PlaySound(const std::string& key);
    /// Forgets the instance and the sound door (the scene that owned them is going).
    static void Reset();
};

} // namespace Sapper
