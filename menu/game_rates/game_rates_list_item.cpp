// One rate row: its state from the game's level and the tickets held, and what its buttons do.
#include "menu/game_rates/game_rates_list_item.h"

#include <stdexcept>

#include "audio/audio_controller.h"
#include "base/extensions.h"
#include "base/localization.h"
#include "base/text_format.h"
#include "catalogue/mini_games_system.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_system/game_system.h"
#include "menu/games/locked_notice.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/ui_bind.h"

namespace UI::GameRates {
namespace {
// Fills one rate row and turns its taps into actions. Init works out two flags, locked and tickets
// held, and they decide which of the buy, play and locked controls is visible. Buy and play taps
// leave through the static callbacks that the window must have set beforehand, while a refusal
// stays in the row as a timed notice. Rows are reused, so Init sets each state both ways instead
// of relying on the template's defaults.
void SetVisible(engine::SceneObject* object, bool visible) {
    if (object)
        object->SetActive(visible);
}
// Serves the component types; a SceneObject pointer picks the plain overload above. Both skip
// null, so a row with an unbound part still fills.
template <class C> void SetVisible(C* component, bool visible) {
    if (component)
        component->GetSceneObject().SetActive(visible);
}
// Without a game system or a user the balance counts as 0, so just a rate that costs nothing
// passes the check in BuyItemPressed.
int UserBonus() {
    auto* gs = Base::GameSystem::Instance();
    return gs && gs->User ? gs->User->bonus : 0;
}
} // namespace

// A notice left from the row's previous use is hidden before the entity is checked, so it goes
// away even when the entity is null or not a rate.
void GameRatesListItem::Init(std::shared_ptr<Base::Network::BaseEntity> entity) {
    using Base::Localization;
    _data = std::dynamic_pointer_cast<Base::Network::RateEntity>(entity);
    Bind::SetText(RateText, Localization::Get("rate"));
    Bind::SetText(LockedText, Localization::Get("locked"));
    Bind::SetText(BuyText, Localization::Get("buy"));
    HideLockedPanel();
    if (engine::Expected(!_data))
        return;
    auto* gs = Base::GameSystem::Instance();
    const std::string gameId = gs ? gs->CurrentGameId : std::string();
    const auto& catalogue = Base::MiniGames::MiniGamesSystem::Instance();
    const auto ticket = catalogue.GetTicket(gameId, _data->rateId);
    const auto game = catalogue.GetGame(gameId);

    _hasTickets = false;
    if (ticket) {
        Bind::SetText(CountText, std::to_string(ticket->count));
        SetVisible(PauseIcon, !ticket->isNew);
        // The number appears from two tickets up. A single ticket shows no count but still makes
        // the row playable through _hasTickets.
        SetVisible(CountObject, ticket->count > 1);
        _hasTickets = ticket->count > 0;
    } else {
        // A pooled row may still show the mark of the rate it held before.
        SetVisible(PauseIcon, false);
        SetVisible(CountObject, false);
    }

    Bind::SetText(CostText, std::to_string(_data->cost));
    // The order of the values is the order the localised text must expect: experience from and to,
    // shards from and to, then the largest bonus.
    Bind::SetText(PrizeText, Base::FormatText(Localization::Get("rate_prizes"), _data->minExperiencePrize,
                                              _data->maxExperiencePrize, _data->minShardPrize, _data->maxShardPrize,
                                              _data->maxBonusPrize));
    auto data = gs ? gs->MiniGamesDatas.GetMiniGameDataContainer(gameId) : nullptr;
    std::string icon;
    if (data) {
        // A missing icon is reported by an exception; catching it here leaves the icon name empty
        // and lets the rest of the row fill.
        try {
            icon = data->GetRateIcon(_data->rateId);
        } catch (const std::out_of_range&) {
            engine::Log::Warning("No rate icon " + std::to_string(_data->rateId) + " for " + gameId);
        }
    }
    // A rate the game data has no icon for shows none, rather than a blank placeholder tile.
    SetVisible(IconImage, !icon.empty());
    if (!icon.empty())
        Icons::SetIcon(IconImage, icon);

    // A rate opens when the game's level reaches its id: at level 2, rates 1 and 2 are open while
    // 3 and 4 are locked. An unknown game locks them all. The lock outranks held tickets, so a
    // locked row offers neither buy nor play.
    _locked = !game || game->level < _data->rateId;
    if (BuyBtn)
        BuyBtn->GetSceneObject().SetActive(!_locked && !_hasTickets);
    SetVisible(PlayBtn, !_locked && _hasTickets);
    if (LockedBtn)
        LockedBtn->interactable = _locked;
    SetVisible(LockedIcon, _locked);
    SetVisible(LockedText, _locked);
    SetVisible(CostObject, !_locked);
    SetVisible(RateText, !_locked);
    for (engine::ui::Graphic* graphic : GrayableItems)
        Icons::SetGrey(graphic, _locked);
    for (size_t i = 0; i < Stars.size(); ++i)
        SetVisible(Stars[i], static_cast<int>(i) < _data->rateId);
}

void GameRatesListItem::BuyItemPressed() {
    if (engine::Expected(!_data))
        return;
    // A balance equal to the cost is enough. A shortfall uses the same panel as the locked notice,
    // with its own text.
    if (UserBonus() >= _data->cost) {
        Base::Extensions::SafeInvoke(OnBuyItemAction, _data);
    } else {
        ShowLockedPanel(Base::Localization::Get("rate_not_enough_bonuses"));
    }
}

// The callback gets _data unchecked; the window's handler is the one that turns null away.
void GameRatesListItem::PlayItemPressed() {
    Base::Extensions::SafeInvoke(OnPlayItemAction, _data);
    Base::Audio::AudioController::SoundPlay("Tap_Stavka");
}

void GameRatesListItem::LockedItemPressed() {
    Base::Audio::AudioController::SoundPlay("Tap_Disabled_Item");
    ShowLockedPanel(Base::Localization::Get("rate_locked"));
}

void GameRatesListItem::ShowLockedPanel(const std::string& text) {
    Bind::SetText(LockedPanelText, text);
    if (engine::Expected(!LockedPanel))
        return;
    // The notice can outlast the row, so the callback holds a handle that yields null once the row
    // is gone, where a captured this would dangle.
    auto self = HandleAs<GameRatesListItem>();
    _lockedPanelSequence = LockedNotice::Show(*LockedPanel, LockedPanelShowTime, [self] {
        if (GameRatesListItem* row = self.Get())
            row->HideLockedPanel();
    });
}

void GameRatesListItem::HideLockedPanel() {
    LockedNotice::Hide(LockedPanel, _lockedPanelSequence);
}

} // namespace UI::GameRates
