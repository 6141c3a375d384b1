// HudTapSounds: gives every button of a mini-game's own heads-up display the menu's tap sound, once, when the
// scene starts, so that no game has to wire it button by button. A button whose press already has a sound of its
// own carries the OwnPressSound mark and is left alone.
#pragma once
#include <memory>

#include "base/base_behaviour.h"
#include "minigame_framework/turn_service.h"

namespace Base::MiniGames {

/// Marks a HUD button whose press plays a sound of its own game: it gets no tap on top.
class OwnPressSound : public engine::Component {};

class HudTapSounds : public BaseBehaviour {
public:
    /// Where the taps go; without one the buttons are left as they are.
    std::shared_ptr<SoundOutput> soundOutput;
    /// A subtree to leave out: the frame's canvas, whose windows tap through the menu's own buttons.
    engine::SceneObject* skip = nullptr;

    /// Hooks every unmarked button in `root` and below (inactive ones too); answers how many.
    int Hook(engine::SceneObject& root);

protected:
    /// Runs after the scene builder's objects have all woken, so the whole HUD is there.
    void Start() override;
};

} // namespace Base::MiniGames
