// The rates window: the rows of the current game and the purchase or play a row asks for.
#include "menu/game_rates/game_rates_window.h"

#include "base/analytics_controller.h"
#include "base/localization.h"
#include "catalogue/mini_games_system.h"
#include "engine/core/guard.h"
#include "game_system/game_system.h"
#include "menu/game_rates/game_rates_list_item.h"
#include "menu/main_menu_system.h"
#include "tutorial/tutorial_controller.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/ui_bind.h"

namespace UI::GameRates {
namespace {
using Base::GameSystem;
using Base::Localization;
using Base::MiniGames::MiniGamesSystem;
using Base::Network::RateEntity;
} // namespace

// Lists the rates of the current game and carries out the purchase or play that a row asks for.
// Show remembers the game id, points the rows' static callbacks at this window and then fills the
// list from RatesOf. A tap later comes back through those callbacks to the two action methods,
// which use the remembered id and close the window once the request is handed on. For the game
// without a second stake the list holds rates 1, 3 and 4.
std::vector<std::shared_ptr<RateEntity>> GameRatesWindow::RatesOf(const std::string& gameId) {
    // The tomb game is sold at three stakes only.
    const bool noSecond = gameId == Base::Network::MinigameTypeName(Base::Network::MinigameType::RelicHunter);
    std::vector<std::shared_ptr<RateEntity>> rates;
    for (int rateId = 1; rateId <= 4; ++rateId) {
        if (noSecond && rateId == 2)
            continue;
        auto rate = MiniGamesSystem::Instance().GetRate(gameId, rateId);
        if (!rate) {
            rate = std::make_shared<RateEntity>();
            rate->rateId = rateId;
        }
        rates.push_back(std::move(rate));
    }
    return rates;
}

// The order matters: _gameId is set before anything reads it, the callbacks are in place before
// there are rows to tap, and the list is filled before the window appears. The rows read the game
// from the root object themselves, so both must mean the same game at this point.
void GameRatesWindow::Show() {
    auto* gs = GameSystem::Instance();
    Bind::SetText(Title2Text, Localization::Get("choose_game_rate"));
    _gameId = gs ? gs->CurrentGameId : std::string();
    auto& analytics = Base::AnalyticsController::Instance();
    analytics.ReportScreen(Base::AnalyticsController::Prefixed(Base::AnalyticsController::kScreenBuyGame, _gameId));

    // The static callbacks can outlive the window, so they hold a handle and do nothing when the
    // window is gone. Each show replaces the earlier pair.
    auto self = HandleAs<GameRatesWindow>();
    GameRatesListItem::OnBuyItemAction = [self](std::shared_ptr<RateEntity> rate) {
        if (GameRatesWindow* window = self.Get())
            window->OnBuyItemAction(std::move(rate));
    };
    GameRatesListItem::OnPlayItemAction = [self](std::shared_ptr<RateEntity> rate) {
        if (GameRatesWindow* window = self.Get())
            window->OnPlayItemAction(std::move(rate));
    };

    Bind::SetText(BonusesText, std::to_string(gs && gs->User ? gs->User->bonus : 0));
    auto data = gs ? gs->MiniGamesDatas.GetMiniGameDataContainer(_gameId) : nullptr;
    Bind::SetText(TitleText, data ? Localization::Get(data->Name) : _gameId);
    Icons::SetIcon(IconImage, data ? data->Icon : std::string());
    auto game = MiniGamesSystem::Instance().GetGame(_gameId);
    // An unknown game counts as level 0 and lights no star; level 2 lights the first two.
    const int level = game ? game->level : 0;
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i])
            Stars[i]->SetActive(static_cast<int>(i) < level);
    }

    Init(ToEntityList(RatesOf(_gameId)));
    BaseWindow::Show();
    if (auto* tutorial = Base::Tutorial::TutorialController::Instance())
        tutorial->ReportEvent(1);
}

void GameRatesWindow::OnBuyItemAction(std::shared_ptr<RateEntity> rate) {
    auto* gs = GameSystem::Instance();
    if (engine::Expected(!gs || !rate))
        return;
    const int bonus = gs->User ? gs->User->bonus : 0;
    // The balance is read again at the moment of the purchase, since it may differ from what the
    // row saw. On a shortfall the window stays open under the warning, so another rate can be
    // chosen.
    if (bonus < rate->cost) {
        if (auto* menu = MainMenuSystem::Instance())
            menu->ShowWarning(Localization::Get("error"), Localization::Get("game.buyTicket.money"), true, nullptr);
        return;
    }
    gs->BuyTicket(_gameId, std::move(rate));
    Hide();
}

void GameRatesWindow::OnPlayItemAction(std::shared_ptr<RateEntity> rate) {
    auto* gs = GameSystem::Instance();
    if (engine::Expected(!gs || !rate))
        return;
    // The ticket is looked up at the tap, by game and rate, because the row passes on just the
    // rate and not the ticket it was filled from.
    gs->PlayGame(MiniGamesSystem::Instance().GetTicket(_gameId, rate->rateId));
    Hide();
}

} // namespace UI::GameRates
