// A game row: its header from the game data and its own ticket list.
#include "menu/bought_games/bought_game_list_item.h"

#include "base/localization.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game_system/game_system.h"
#include "menu/bought_games/bought_game_ticket_item_list_item.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/ui_bind.h"

namespace UI::BoughtGames {

void BoughtGameListItem::Init(std::shared_ptr<Base::Network::BaseEntity> baseEntity) {
    // The manager is made on the first fill and kept, so a row that is filled again goes on with
    // the same one.
    if (!_itemsManager)
        _itemsManager = std::make_unique<ListItemsManager>(ItemTemplate);
    Data = std::dynamic_pointer_cast<GameItemEntity>(baseEntity);
    // The cast gives null for a record of another type. Data is cleared for an entity without a
    // game too, and the row's visuals stay as they were.
    if (!Data || !Data->Game) {
        Data = nullptr;
        engine::Log::Error("ChooseGameItemEntity == null");
        return;
    }
    const auto& game = *Data->Game;
    auto* gs = Base::GameSystem::Instance();
    auto data = gs ? gs->MiniGamesDatas.GetMiniGameDataContainer(game.gameId) : nullptr;
    if (data && !data->Icon.empty())
        Icons::SetIcon(GameIcon, data->Icon);
    // Without a data container the game id itself serves as the text key.
    Bind::SetText(GameName, Base::Localization::Get(data ? data->Name : game.gameId));
    // Level 2 lights stars 0 and 1.
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i])
            Stars[i]->SetActive(static_cast<int>(i) < game.level);
    }
    // Copied on each fill, so the ticket rows follow the handler the window set last.
    BoughtGameTicketItemListItem::OnBtnPlayClickedAction = OnBtnChooseClickedAction;
    _itemsManager->Update(Data->Tickets);
    if (LockedText)
        LockedText->GetSceneObject().SetActive(Data->Tickets.empty());
}

} // namespace UI::BoughtGames
