// GameRatesWindow: the rates (stakes) of the chosen game, each locked, buyable or playable, with the game's
// icon, name, level stars and the player's bonus balance.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "records/game_entity.h"
#include "ui_kit/base_list_window.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UI::GameRates {

class GameRatesWindow : public BaseListWindow {
public:
    engine::ui::Text* TitleText = nullptr;
    engine::ui::Text* Title2Text = nullptr;
    engine::ui::Text* BonusesText = nullptr;
    engine::ui::Image* IconImage = nullptr;
    std::vector<engine::SceneObject*> Stars;

    void Show() override;
    /// A row's purchase: checks the bonus once more, then buys through the root object and closes.
    void OnBuyItemAction(std::shared_ptr<Base::Network::RateEntity> rate);
    /// A row's play: plays the held ticket of that rate through the root object and closes.
    void OnPlayItemAction(std::shared_ptr<Base::Network::RateEntity> rate);
    const std::string& GameId() const { return _gameId; }

    /// The rows for a game, in order: rates 1 to 4 (a rate the server did not send is a bare record with only
    /// its id); the tomb game has no rate 2.
    static std::vector<std::shared_ptr<Base::Network::RateEntity>> RatesOf(const std::string& gameId);

    /// Builds the window (hidden) under the menu canvas.
    static GameRatesWindow& Build(engine::SceneObject& parent);

private:
    std::string _gameId;
};

} // namespace UI::GameRates
