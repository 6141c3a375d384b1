// Autodestructable: the view hooks decide; only a change from seen to unseen removes (or puts away) the object.
#include "games/air_strike/autodestructable.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace Exterminator {

void Autodestructable::OnBecameVisible() {
    _visible = true;
}

void Autodestructable::OnBecameInvisible() {
    // Invisible is only ever heard after visible: a cloud made above the top edge must first come into view.
    if (engine::Expected(!_visible))
        return;
    _visible = false;
    if (recycle)
        GetSceneObject().SetActive(false);
    else
        engine::Destroy(GetSceneObject());
}

} // namespace Exterminator
