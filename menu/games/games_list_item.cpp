// One game card: filling it from the catalogue and the game data, and the locked game's notice.
#include "menu/games/games_list_item.h"

#include "audio/audio_controller.h"
#include "base/extensions.h"
#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game_system/game_system.h"
#include "menu/games/locked_notice.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/help_cloud.h"
#include "ui_kit/ui_bind.h"

namespace Base::Games {

// Fills a game card and decides what a tap on it does. Init stores the game that ItemClicked later
// judges, and both apply the same rule: in normal mode a level of 0 or below means locked. A
// locked card answers with a sound and a timed notice, while an open one passes its game to
// OnChooseAction. TicketsHeld supplies the number on the badge.
int GamesListItem::TicketsHeld(const Network::GameEntity& game) {
    int held = 0;
    for (const auto& ticket : game.tickets) {
        // Null tickets, rate ids below 1 and counts below 1 are left out. Two tickets of rate 1,
        // five of rate 0 and a count of -1 for rate 3 add up to 2.
        if (ticket && ticket->rateId > 0 && ticket->count > 0)
            held += ticket->count;
    }
    return held;
}

void GamesListItem::Init(std::shared_ptr<Network::BaseEntity> entity) {
    _data = std::dynamic_pointer_cast<Network::GameEntity>(entity);
    // Done before the null check, so a reused card drops its old notice even when the new entity
    // is not a game.
    HideLockedPanel();
    ::UI::Bind::SetText(LockedPanelText, Localization::Get("locked_game"));
    if (engine::Expected(!_data))
        return;
    auto* gs = GameSystem::Instance();
    auto data = gs ? gs->MiniGamesDatas.GetMiniGameDataContainer(_data->gameId) : nullptr;
    if (data) {
        ::UI::Icons::SetIcon(IconImage, data->Icon);
        ::UI::Bind::SetText(NameText, Localization::Get(data->Name));
    } else {
        ::UI::Icons::SetIcon(IconImage, "");
        ::UI::Bind::SetText(NameText, _data->gameId);
    }
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i])
            Stars[i]->SetActive(static_cast<int>(i) < _data->level);
    }
    const int held = TicketsHeld(*_data);
    ::UI::Bind::SetText(TicketsBadgeText, std::to_string(held));
    // The badge disappears at zero instead of showing "0".
    if (TicketsBadge)
        TicketsBadge->SetActive(held > 0);
    // A game the player cannot open yet looks it before it is tapped: its picture without hue.
    const bool locked = gs && gs->CurrentMode == GameSystem::Mode::Normal && _data->level <= 0;
    ::UI::Icons::SetGrey(IconImage, locked);
    if (_data->gameId == Network::MinigameTypeName(Network::MinigameType::RelicHunter)) {
        for (::UI::HelpCloud* cloud : HelpClouds) {
            if (cloud)
                cloud->Activate();
        }
    }
}

void GamesListItem::ItemClicked() {
    auto* gs = GameSystem::Instance();
    const bool normal = gs && gs->CurrentMode == GameSystem::Mode::Normal;
    // In normal mode a card without data counts as locked. In other modes the level is ignored and
    // the tap goes through, so the action must cope with a null game.
    if (normal && (!_data || _data->level <= 0)) {
        Audio::AudioController::SoundPlay("Tap_Disabled_Item");
        ShowLockedPanel();
        return;
    }
    Audio::AudioController::SoundPlay("Tap_Game");
    Extensions::SafeInvoke(OnChooseAction, _data);
}

void GamesListItem::ShowLockedPanel() {
    if (engine::Expected(!LockedPanel))
        return;
    // The handle guards against the card being destroyed while its notice is still up; the stored
    // sequence is what HideLockedPanel needs to end the notice early.
    auto self = HandleAs<GamesListItem>();
    _lockedPanelSequence = ::UI::LockedNotice::Show(*LockedPanel, LockedPanelShowTime, [self] {
        if (GamesListItem* row = self.Get())
            row->HideLockedPanel();
    });
}

void GamesListItem::HideLockedPanel() {
    ::UI::LockedNotice::Hide(LockedPanel, _lockedPanelSequence);
}

} // namespace Base::Games
