#include "games/penalty/autodestructable.h"

#include "engine/core/guard.h"
#include "engine/scene/scene_object.h"

namespace Penalty {

void Autodestructable::OnBecameInvisible() {
    // A cloud made beyond the right edge is unseen from the start: only one that has been in view goes.
    if (engine::Expected(!_seen))
        return;
    if (recycle)
        GetSceneObject().SetActive(false);
    else
        engine::Destroy(GetSceneObject());
}

} // namespace Penalty
