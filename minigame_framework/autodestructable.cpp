#include "minigame_framework/autodestructable.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace Base::MiniGames {

void Autodestructable::OnBecameInvisible() {
    // A cloud made beyond an edge is unseen from the start: only one that has been in view goes.
    if (engine::Expected(!_seen))
        return;
    _seen = false;
    if (recycle)
        GetSceneObject().SetActive(false);
    else
        engine::Destroy(GetSceneObject());
}

} // namespace Base::MiniGames
