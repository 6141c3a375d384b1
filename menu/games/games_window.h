// GamesWindow: the games screen of the main menu; lists the user's mini-games.
#pragma once
#include "menu/base_list_window.h"

namespace Base::Games {

class GamesWindow : public ::UI::BaseListWindow {
public:
    engine::SceneObject* CollectionsBtn = nullptr;

    void Show() override;
    void CollectionsBtnClicked();

    /// Builds the window (hidden) under the menu canvas.
    static GamesWindow& Build(engine::SceneObject& parent);
};

} // namespace Base::Games
