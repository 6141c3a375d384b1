// The profile window: for now the leaderboard rows it is given and a plain layout.
#include "menu/profile/profile_window.h"

#include "menu/plain_window.h"

namespace Base::UI {

ProfileWindow& ProfileWindow::Build(engine::SceneObject& parent) {
    return ::UI::PlainWindow<ProfileWindow>(parent, "ProfileWindow", "profile");
}

} // namespace Base::UI
