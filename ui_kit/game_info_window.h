// GameInfoWindow: the start card of a mini-game scene: name, description, icon, level stars and a start button.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "catalogue/mini_game_data_container.h"
#include "ui_kit/base_window.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UI::Minigames {

class GameInfoWindow : public BaseWindow {
public:
    engine::ui::Image* GameIcon = nullptr;
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* DiscriptionText = nullptr;
    std::vector<engine::SceneObject*> Stars;

    using BaseWindow::Show;
    void Show(const std::shared_ptr<const Base::MiniGames::MiniGameDataContainer>& data, int level,
              std::function<void()> onStartClickedAction);
    /// Hides the window, then runs the start action.
    void StartButtonPressed();

    static engine::TemplatePtr MakeTemplate();

private:
    std::function<void()> _onStartClickedAction;
};

} // namespace UI::Minigames
