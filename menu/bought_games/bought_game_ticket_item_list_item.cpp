// A ticket row: a held ticket shows its rate's stars, cost and count; the training ticket its own plain face.
#include "menu/bought_games/bought_game_ticket_item_list_item.h"

#include "base/counted_text.h"
#include "base/extensions.h"
#include "base/localization.h"
#include "base/text_format.h"
#include "catalogue/mini_games_system.h"
#include "engine/core/guard.h"
#include "game_system/game_system.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/ui_bind.h"

namespace UI::BoughtGames {

void BoughtGameTicketItemListItem::Init(std::shared_ptr<Base::Network::BaseEntity> entity) {
    Data = std::dynamic_pointer_cast<GameTicketEntity>(entity);
    // A record without a ticket leaves the row's visuals untouched, though Data may already hold
    // that record.
    if (engine::Expected(!Data || !Data->Ticket))
        return;
    const auto& ticket = *Data->Ticket;
    // Any rate id of zero or below counts as training; held tickets have ids from 1 up.
    const bool training = ticket.rateId <= 0;
    if (RealTicketGroup)
        RealTicketGroup->SetActive(!training);
    if (TrainingTicketGroup)
        TrainingTicketGroup->SetActive(training);
    if (CountObject)
        CountObject->SetActive(!training);
    // The rate id doubles as the number of stars: rate 3 lights icons 0 to 2, and training lights
    // none.
    for (size_t i = 0; i < LevelIcons.size(); ++i) {
        if (LevelIcons[i])
            LevelIcons[i]->SetActive(static_cast<int>(i) < ticket.rateId);
    }
    Bind::SetText(CountText, Base::FormatText("\xC3\x97{0}", ticket.count));
    if (training) {
        Bind::SetText(AmountText, Base::Localization::Get("training"));
        Icons::SetIcon(IconImage, "");
        // Training stops here because it has no rate to look up.
        return;
    }
    auto rate = Base::MiniGames::MiniGamesSystem::Instance().GetRate(Data->GameId, ticket.rateId);
    // A rate the catalogue does not know is shown with a cost of 0 rather than failing.
    Bind::SetText(AmountText, Base::CountedText("rate_cost", rate ? rate->cost : 0));
    auto* gs = Base::GameSystem::Instance();
    auto data = gs ? gs->MiniGamesDatas.GetMiniGameDataContainer(Data->GameId) : nullptr;
    Icons::SetIcon(IconImage, data ? data->GetRateIcon(ticket.rateId) : "");
}

// Data can be null here after a failed cast; the window's handler tests for that before it starts
// a game.
void BoughtGameTicketItemListItem::OnBtnPlayClicked() {
    if (OnBtnPlayClickedAction)
        Base::Extensions::SafeInvoke(OnBtnPlayClickedAction, Data);
}

} // namespace UI::BoughtGames
