// Windows whose contents arrive with later screens: they exist with their classes and a plain layout, so the
// menu and the root object can drive them already.
#include "core/game/game_system.h"
#include "core/localization.h"
#include "menu/collections/collections_window.h"
#include "menu/game_rates/game_rates_window.h"
#include "menu/games/games_window.h"
#include "menu/help/help_panel.h"
#include "menu/profile/profile_window.h"
#include "menu/results/choose_game_result_window.h"
#include "menu/widgets.h"

namespace {
using namespace UI::Widgets;

// A window with a card, a title and a back button that hides it.
template <class T>
T& PlainWindow(engine::SceneObject& parent, const std::string& name, const std::string& titleKey, bool dim = true) {
    engine::SceneObject& root = WindowRoot(parent, name, dim);
    auto& window = root.AddComponent<T>();
    auto& card = Card(root, "Card", {900, 480}, {0, -40});
    Label(card.GetSceneObject(), "TitleText", Base::Localization::Get(titleKey), 40, {0, 180}, {800, 60}).bold = true;
    Label(card.GetSceneObject(), "InDevelopText", Base::Localization::Get("in_develop"), 30, {0, 20}, {800, 60}).color =
        Palette::Muted;
    auto* self = &window;
    ActionButton(card.GetSceneObject(), "BackBtn", Base::Localization::Get("back"), {0, -170}, {260, 70},
                 Palette::Secondary)
        .onClick.AddListener([self] { self->Hide(); });
    return window;
}
} // namespace

namespace Base::Games {

void GamesWindow::Show() {
    auto* gs = GameSystem::Instance();
    if (CollectionsBtn)
        CollectionsBtn->SetActive(gs && gs->CurrentMode == GameSystem::Mode::Normal);
    ::UI::BaseListWindow::Show();
}

void GamesWindow::CollectionsBtnClicked() {
    if (auto* gs = GameSystem::Instance())
        gs->GoToCollections();
}

GamesWindow& GamesWindow::Build(engine::SceneObject& parent) {
    engine::SceneObject& root = WindowRoot(parent, "GamesWindow", false);
    auto& window = root.AddComponent<GamesWindow>();
    auto* self = &window;
    auto& collections = ActionButton(root, "CollectionsBtn", Base::Localization::Get("collections"), {0, 0}, {300, 76},
                                     Palette::Secondary);
    Place(collections.GetSceneObject(), {0.5f, 0.f}, {0, 70}, {300, 76});
    collections.onClick.AddListener([self] { self->CollectionsBtnClicked(); });
    window.CollectionsBtn = &collections.GetSceneObject();
    return window;
}

} // namespace Base::Games

namespace UI::GameRates {
GameRatesWindow& GameRatesWindow::Build(engine::SceneObject& parent) {
    return PlainWindow<GameRatesWindow>(parent, "GameRatesWindow", "choose_game_rate");
}
} // namespace UI::GameRates

namespace UI {
void CollectionsWindow::SetCollections(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> list) {
    _collections = std::move(list);
}
CollectionsWindow& CollectionsWindow::Build(engine::SceneObject& parent) {
    return PlainWindow<CollectionsWindow>(parent, "CollectionsWindow", "collections", false);
}
void HelpPanel::Open(WindowType type) {
    (void)type;
}
HelpPanel& HelpPanel::Build(engine::SceneObject& parent) {
    engine::SceneObject& root = WindowRoot(parent, "HelpPanel");
    return root.AddComponent<HelpPanel>();
}
} // namespace UI

namespace Base::UI {
ProfileWindow& ProfileWindow::Build(engine::SceneObject& parent) {
    return PlainWindow<ProfileWindow>(parent, "ProfileWindow", "profile");
}
SettingsWindow& SettingsWindow::Build(engine::SceneObject& parent) {
    return PlainWindow<SettingsWindow>(parent, "SettingsWindow", "options");
}
} // namespace Base::UI

namespace Base {
ChooseGameResultWindow& ChooseGameResultWindow::Build(engine::SceneObject& parent) {
    return PlainWindow<ChooseGameResultWindow>(parent, "ChooseGameResultWindow", "play_now");
}
} // namespace Base
