// The choose-game window and its rows: which games can be picked for the current rate, and the selection.
#include "menu/choose_game/choose_game_window.h"

#include "base/extensions.h"
#include "catalogue/mini_games_system.h"
#include "engine/core/guard.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game_system/game_system.h"
#include "menu/choose_game/choose_game_list_item.h"
#include "ui_kit/card_grid.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/ui_bind.h"

namespace UI::ChooseGame {
namespace {
// The rate the player is choosing a game for; an all-zero rate when there is none.
Base::Network::RateEntity CurrentRate() {
    // Returns a copy, so callers can read its fields without a null check when there is no game
    // system or no chosen rate.
    auto* gs = Base::GameSystem::Instance();
    return gs && gs->CurrentRate ? *gs->CurrentRate : Base::Network::RateEntity{};
}
} // namespace

// Fills the row from a GameEntity. An entity of another type, or a null one, leaves _data null and
// returns early, so the icon and button keep whatever state they had before.
void ChooseGameListItem::Init(std::shared_ptr<Base::Network::BaseEntity> entity) {
    _data = std::dynamic_pointer_cast<Base::Network::GameEntity>(entity);
    if (engine::Expected(!_data))
        return;
    auto* gs = Base::GameSystem::Instance();
    auto data = gs ? gs->MiniGamesDatas.GetMiniGameDataContainer(_data->gameId) : nullptr;
    Icons::SetIcon(GameIcon, data ? data->Icon : std::string());
    // A game is open once its level reaches the rate's id: with rateId 3, a game at level 2 is
    // locked and one at level 3 is open. With no current rate the id is 0, so a game at level 0 or
    // above is open. Locked games stay in the list, greyed and not tappable.
    const bool open = _data->level >= CurrentRate().rateId;
    if (Button)
        Button->interactable = open;
    Icons::SetGrey(GameIcon, !open);
}

// Passes the row along with its game so that the window can highlight this row without searching
// for it.
void ChooseGameListItem::OnItemPressed() {
    Base::Extensions::SafeInvoke(OnChooseClickedAction, this, _data);
}

void ChooseGameListItem::SetSelected(bool selected) {
    Selected = selected;
    for (engine::SceneObject* object : SelectedObjects) {
        if (object)
            object->SetActive(selected);
    }
}

void ChooseGameWindow::Show() {
    auto* gs = Base::GameSystem::Instance();
    Bind::SetText(ChestCostText, std::to_string(CurrentRate().cost));
    Bind::SetText(UserBonusesText, std::to_string(gs && gs->User ? gs->User->bonus : 0));
    // The virtual Init builds the rows and hands them to the grid, so it has to run before the
    // loop below can clear their highlights.
    Init(ToEntityList(Base::MiniGames::MiniGamesSystem::Instance().Controller.Games()));
    // The cast is unchecked here and in OnChooseClicked, so the row template must produce
    // ChooseGameListItem rows.
    for (BaseListItem* row : Items())
        static_cast<ChooseGameListItem*>(row)->SetSelected(false);
    _selectedGame.reset();
    // The callback is shared by all rows, so the window shown last receives the taps. It holds a
    // handle instead of this, and a tap that arrives after the window is gone does nothing.
    auto self = HandleAs<ChooseGameWindow>();
    ChooseGameListItem::OnChooseClickedAction = [self](ChooseGameListItem* row,
                                                       std::shared_ptr<Base::Network::GameEntity> game) {
        if (ChooseGameWindow* window = self.Get())
            window->OnChooseClicked(row, std::move(game));
    };
    BaseWindow::Show();
}

void ChooseGameWindow::Init(const EntityList& listData) {
    BaseListWindow::Init(listData);
    if (Grid) {
        for (BaseListItem* row : Items())
            Grid->Adopt(row->GetSceneObject());
    }
}

// Keeps at most one row highlighted. All rows are cleared first and the tapped one is set
// afterwards; the other order would wipe the new highlight. If the row held no game, _selectedGame
// becomes null and the confirm button does nothing.
void ChooseGameWindow::OnChooseClicked(ChooseGameListItem* row, std::shared_ptr<Base::Network::GameEntity> game) {
    for (BaseListItem* item : Items())
        static_cast<ChooseGameListItem*>(item)->SetSelected(false);
    if (row)
        row->SetSelected(true);
    _selectedGame = std::move(game);
}

void ChooseGameWindow::OnBtnChooseClicked() {
    if (_selectedGame)
        Hide();
}

// Leaves _selectedGame as it is; the selection is reset on the next Show.
void ChooseGameWindow::OnBackClicked() {
    Hide();
}

} // namespace UI::ChooseGame
