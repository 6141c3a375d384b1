// GameResultWindow: the end-of-game window of a mini-game scene: the prizes won, the player's level and
// experience as they were before the game, a light spinning behind the prizes, and the way back to the menu.
// The win and lose windows are two layouts of this class.
#pragma once
#include <functional>
#include <memory>

#include "engine/scene/template.h"
#include "records/game_turn_entity.h"
#include "ui_kit/base_window.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Base::UI {

class GameResultWindow : public ::UI::BaseWindow {
public:
    // Prize texts; a layout may leave any of them out.
    engine::ui::Text* ExperienceText = nullptr;
    engine::ui::Text* FragmentsText = nullptr;
    engine::ui::Text* RankText = nullptr;
    engine::ui::Text* BonusText = nullptr;
    engine::ui::Text* RewardText = nullptr;
    engine::ui::Text* ContinueText = nullptr;
    engine::ui::Text* PlayerLevelText = nullptr;
    engine::ui::Image* PlayerExperienceImage = nullptr;
    engine::SceneObject* BackgroundLight = nullptr;
    /// The win or lose title.
    engine::ui::Text* TitleText = nullptr;
    /// Shown once the experience bar has filled a level on the way.
    engine::SceneObject* LevelUpText = nullptr;
    /// A training game: the window says so and shows no prizes, since none were paid.
    bool Training = false;

    /// What the continue button does after hiding the window (the controller that shows it goes back to the menu).
    std::function<void()> OnContinue;

    /// The player's level and experience fill to show; without them the figures stay as laid out.
    void SetPlayerFigures(int level, float experienceProgress);

    /// Shows `result` (the mini-game controller's CurentGameResult): fills the prizes and the player's figures,
    /// starts the light and shows the window. A null result shows zero prizes.
    void Show(std::shared_ptr<const Network::GameResultEntity> result);
    /// Shows the result given to the last Show(result) again; zero prizes, with a warning, before any.
    void Show() override;
    void OnContinueClicked();
    const std::shared_ptr<const Network::GameResultEntity>& Result() const { return _result; }
    /// Whether the prizes shown were kept by the session (a paid game of a signed-in online player).
    bool PrizesKept() const { return _kept; }

    /// The window for a won game: every prize, on a gold light.
    static engine::TemplatePtr WinTemplate();
    /// The window for a lost game: no bonus line, on a pale light.
    static engine::TemplatePtr LoseTemplate();

private:
    void Fill();
    void StartReveal();

    std::shared_ptr<const Network::GameResultEntity> _result;
    bool _hasFigures = false;
    int _level = 0;
    float _experienceProgress = 0.f;
    bool _kept = false;
};

} // namespace Base::UI
