// The collections screen's behaviour: filling, the first-show scroll to the top, the spend confirmation, the claim and
// the way back to the games screen.
#include "menu/collections/collections_window.h"

#include <algorithm>

#include "base/localization.h"
#include "base/text_format.h"
#include "engine/core/guard.h"
#include "engine/ui/scroll_rect.h"
#include "game_system/game_system.h"
#include "menu/collections/collection_list_item.h"
#include "menu/collections/collections_system.h"
#include "menu/main_menu_system.h"
#include "tutorial/tutorial_controller.h"
#include "ui_kit/ui_bind.h"

namespace UI {

// Connects the collection rows to the game system: Show installs the shared row callbacks, builds
// the rows from the collections store and reports the opening to the tutorial. A tap on an item
// leads to BuyTicket, which records the choice and asks for confirmation before anything is spent;
// a reward tap goes straight to the game system. The callbacks hold a handle to the window, so
// they do nothing once it is gone. The window shown last receives the taps of all rows.
void CollectionsWindow::Show() {
    auto self = HandleAs<CollectionsWindow>();
    CollectionListItem::OnBuyTicketClickedAction = [self](std::shared_ptr<Base::Network::CollectionEntity> collection,
                                                          std::shared_ptr<Base::Network::CollectionItemEntity> item) {
        if (CollectionsWindow* window = self.Get())
            window->BuyTicket(std::move(collection), std::move(item));
    };
    CollectionListItem::OnGetRewardClickedAction = [self](std::shared_ptr<Base::Network::CollectionEntity> collection) {
        if (CollectionsWindow* window = self.Get())
            window->OnGetRewardClickedResponse(std::move(collection));
    };
    Bind::SetText(TitleText, Base::Localization::Get("first_steps"));
    _collectionsSystem = &Collection::CollectionsSystem::Instance();
    // The rows are refilled from the store on each Show, before the scroll position is set and the
    // base window is shown.
    Init(ToEntityList(_collectionsSystem->Controller.Collections));
    // The first opening shows the list from its first card, whole; later openings keep where the player left it.
    if (!_positionNormalized && Scroll) {
        Scroll->SetVerticalNormalizedPosition(1.f);
        _positionNormalized = true;
    }
    BaseListWindow::Show();
    // Sent on every opening, not just the first.
    if (auto* tutorial = Base::Tutorial::TutorialController::Instance())
        tutorial->ReportEvent(2);
}

// The smaller of what the player has and what the item still lacks. For an item at 3 of 10, a
// player with 5 shards spends 5, and one with 20 spends 7.
int CollectionsWindow::ShardsToSpend(int userShards, const Base::Network::CollectionItemEntity& item) {
    return std::min(userShards, item.shardsRequired - item.shards);
}

void CollectionsWindow::BuyTicket(std::shared_ptr<Base::Network::CollectionEntity> collection,
                                  std::shared_ptr<Base::Network::CollectionItemEntity> collectionItem) {
    auto* gs = Base::GameSystem::Instance();
    if (engine::Expected(!gs || !collection || !collectionItem))
        return;
    // SpendFragmentsToCollectionItem takes no arguments, so the choice is stored on the game
    // system before the question appears.
    gs->CurrentCollection = collection;
    gs->CurrentCollectionItem = collectionItem;
    // Used only for the message; the amount is not passed to the spend call. A missing user counts
    // as having no shards.
    const int n = ShardsToSpend(gs->User ? gs->User->shards : 0, *collectionItem);
    const std::string message = Base::FormatText(Base::Localization::Get("add_shards_message"), n);
    // The menu held by the game system comes first, with the global instance as the fallback.
    // Without either, nothing can be confirmed and so nothing is spent.
    MainMenuSystem* menu = gs->MainMenu ? gs->MainMenu : MainMenuSystem::Instance();
    if (engine::Expected(!menu))
        return;
    // The confirmation runs later, when the game system may already be gone, so the callback keeps
    // a handle and checks it.
    auto root = gs->HandleAs<Base::GameSystem>();
    menu->ShowWarning(collection->name, message, true, [root] {
        if (Base::GameSystem* g = root.Get())
            g->SpendFragmentsToCollectionItem();
    });
}

void CollectionsWindow::OnGetRewardClickedResponse(std::shared_ptr<Base::Network::CollectionEntity> collection) {
    if (auto* gs = Base::GameSystem::Instance())
        gs->GetCollectionReward(std::move(collection));
}

void CollectionsWindow::OnBtnPlayClicked() {
    auto* gs = Base::GameSystem::Instance();
    // With a normal session, this asks for the user's data and returns without switching the
    // screen itself.
    if (gs && gs->CurrentMode == Base::GameSystem::Mode::Normal && gs->Network()) {
        gs->GetUser();
        return;
    }
    // Nothing to refresh (no signed-in session): switch back at once rather than strand the player here.
    if (MainMenuSystem* menu = MainMenuSystem::Instance())
        menu->SwitchMainMenuMode(MainMenuSystem::MainMenuMode::Games);
}

// Scrolls to the top even if the player has moved the list; unlike the scroll in Show, this is not
// limited to the first time.
void CollectionsWindow::ActivateHelpMode() {
    if (Scroll)
        Scroll->SetVerticalNormalizedPosition(1.f);
}

} // namespace UI
