// Autodestructable: removes its object once it has been seen and then left the view of every camera (clouds that
// have drifted off the screen).
#pragma once
#include "engine/render/visibility.h"
#include "engine/scene/component.h"

namespace Base::MiniGames {

class Autodestructable : public engine::Component, public engine::VisibilityListener {
public:
    /// Deactivate the object instead of destroying it, so that its owner can use it again (a cloud layer's pool);
    /// it then counts as unseen until a camera sees it anew.
    bool recycle = false;

    void OnBecameVisible() override { _seen = true; }
    void OnBecameInvisible() override;

protected:
    void OnDisable() override { _seen = false; }

private:
    bool _seen = false;
};

} // namespace Base::MiniGames
