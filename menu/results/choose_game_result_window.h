// ChooseGameResultWindow: shown right after a ticket purchase; shows the game's icon and the largest shard prize
// of the bought rate, what the ticket cost, and offers to play the new ticket now or keep it for later.
#pragma once
#include "ui_kit/base_window.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Base {

class ChooseGameResultWindow : public ::UI::BaseWindow {
public:
    engine::ui::Text* PlayText = nullptr;
    engine::ui::Text* LaterText = nullptr;
    engine::ui::Text* FragmentsText = nullptr;
    engine::ui::Image* Icon = nullptr;
    /// What the ticket cost, so the player sees where the bonuses went.
    engine::ui::Text* PaidText = nullptr;

    void Show() override;
    /// Plays the ticket just bought (the root object's current ticket), then closes.
    void BtnPlayPressed();
    /// Closes; the ticket stays with the player and shows as playable on the rates window.
    void BtnQuitPressed();

    /// Builds the window (hidden) under the menu canvas.
    static ChooseGameResultWindow& Build(engine::SceneObject& parent);
};

} // namespace Base
