// The main menu's layout: one canvas holding the player panel, every menu window and the overlays, in
// drawing order (later children draw above earlier ones).
#include "base/client_settings.h"
#include "base/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "menu/back_key.h"
#include "menu/bought_games/bought_games_window.h"
#include "menu/collections/collections_help.h"
#include "menu/collections/collections_window.h"
#include "menu/game_rates/game_rates_window.h"
#include "menu/games/games_window.h"
#include "menu/help/help_clouds.h"
#include "menu/help/help_panel.h"
#include "menu/login/login_window.h"
#include "menu/main_menu_system.h"
#include "menu/player_panel.h"
#include "menu/player_panel_layout.h"
#include "menu/profile/profile_window.h"
#include "menu/results/choose_game_result_window.h"
#include "menu/reward/reward_moment.h"
#include "menu/settings/settings_window.h"
#include "menu/tutorial_panel.h"
#include "panels/waiting_panel.h"
#include "ui_kit/debug_panel.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/orientation_layout.h"
#include "ui_kit/warning_window.h"
#include "ui_kit/widgets.h"

namespace UI {
namespace {
using namespace Widgets;
using Base::Localization;
using engine::SceneObject;

// Builds the bar with its wide-screen positions; the orientation callback near the end then places
// the same parts for the actual shape. Parts are anchored to the left edge, the centre or the
// right edge, so the three groups keep their own side when the width changes.
PlayerPanel& BuildPlayerPanel(SceneObject& parent) {
    SceneObject& root = engine::ui::CreateUIObject(parent, "PlayerPanel");
    // Anchored to both top corners with a zero width delta, the bar is as wide as its parent, and
    // the pivot on the upper edge makes its 120 units hang downwards.
    RectOf(root).anchorMin = {0.f, 1.f};
    RectOf(root).anchorMax = {1.f, 1.f};
    RectOf(root).pivot = {0.5f, 1.f};
    RectOf(root).anchoredPosition = {0.f, 0.f};
    RectOf(root).sizeDelta = {0.f, 120.f};
    auto& bar = engine::ui::CreatePanel(root, "Bar", Palette::Card);
    bar.shape = engine::ui::ImageShape::Rect;
    auto& panel = root.AddComponent<PlayerPanel>();

    auto& badge =
        engine::ui::CreateImage(root, "LevelBadge", Palette::Accent, {84, 84}, engine::ui::ImageShape::Ellipse);
    // Centred 70 from the left edge and 84 wide, the badge spans 28 to 112, which leaves 18 units
    // before the name and the experience track at 130.
    Place(badge.GetSceneObject(), {0.f, 0.5f}, {70, 4}, {84, 84});
    auto& level = Label(badge.GetSceneObject(), "LevelText", "0", 36, {0, 0}, {84, 84});
    level.bold = true;
    level.color = Palette::Backdrop;
    panel.LevelText = &level;
    panel.NameText = &Label(root, "NameText", "", 32, {0, 22}, {360, 44}, engine::TextAnchor::MiddleLeft);
    // Replaces the centred placement made by Label: with the pivot on the left edge the text
    // starts at 130 whatever its width.
    Place(panel.NameText->GetSceneObject(), {0.f, 0.5f}, {130, 22}, {360, 44}, {0.f, 0.5f});
    panel.NameText->bold = true;
    auto& track = engine::ui::CreateImage(root, "ExperienceTrack", Palette::Secondary, {300, 18},
                                          engine::ui::ImageShape::RoundedRect);
    // Half of the 18-unit height, so the ends are full half circles.
    track.cornerRadius = 9;
    Place(track.GetSceneObject(), {0.f, 0.5f}, {130, -22}, {300, 18}, {0.f, 0.5f});
    auto& fill = engine::ui::CreateImage(track.GetSceneObject(), "ExperienceImage", Palette::Positive, {300, 18},
                                         engine::ui::ImageShape::RoundedRect);
    fill.cornerRadius = 9;
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    // Empty until a user's figures arrive; the fill fraction, not the width of the rect, shows the
    // progress.
    fill.fillAmount = 0.f;
    // Stretched over the track, so resizing the track for another layout carries the fill along.
    RectOf(fill.GetSceneObject()).Stretch();
    panel.ExperienceImage = &fill;

    // The same coin and shard pictures as in every window that shows a prize or a price.
    auto& coin = engine::ui::CreateImage(root, "BonusIcon", engine::Color::White(), {40, 40});
    coin.sprite = Icons::Coin();
    Place(coin.GetSceneObject(), {0.5f, 0.5f}, {-130, 0}, {40, 40});
    panel.BonusText = &Label(root, "BonusText", "0", 34, {-20, 0}, {170, 50}, engine::TextAnchor::MiddleLeft);
    // The text runs from -100 to 70 around the centre. The coin ends at -110 and the shard begins
    // at 83, so a wider box here would run into the shard.
    Place(panel.BonusText->GetSceneObject(), {0.5f, 0.5f}, {-100, 0}, {170, 50}, {0.f, 0.5f});
    auto& shard = engine::ui::CreateImage(root, "ShardIcon", engine::Color::White(), {34, 40});
    shard.sprite = Icons::Shard();
    Place(shard.GetSceneObject(), {0.5f, 0.5f}, {100, 0}, {34, 40});
    panel.FragmentsText = &Label(root, "FragmentsText", "0", 34, {0, 0}, {150, 50}, engine::TextAnchor::MiddleLeft);
    Place(panel.FragmentsText->GetSceneObject(), {0.5f, 0.5f}, {130, 0}, {150, 50}, {0.f, 0.5f});

    // The handlers hold a raw pointer, good only while the panel lives; the buttons are children
    // of the panel's own object.
    auto* self = &panel;
    auto& profile = ActionButton(root, "BtnProfileClicked", "", {0, 0}, {76, 76}, Palette::Secondary);
    // The three buttons are centred 230, 140 and 50 from the right edge. At 76 wide and 90 apart
    // they leave gaps of 14, and the last one ends 12 short of the edge.
    Place(profile.GetSceneObject(), {1.f, 0.5f}, {-230, 0}, {76, 76});
    profile.onClick.AddListener([self] { self->BtnProfileClicked(); });
    auto& help = ActionButton(root, "BtnHelpClicked", "", {0, 0}, {76, 76}, Palette::Secondary);
    Place(help.GetSceneObject(), {1.f, 0.5f}, {-140, 0}, {76, 76});
    help.onClick.AddListener([self] { self->BtnHelpClicked(); });
    auto& settings = ActionButton(root, "BtnSettingsClicked", "", {0, 0}, {76, 76}, Palette::Secondary);
    Place(settings.GetSceneObject(), {1.f, 0.5f}, {-50, 0}, {76, 76});
    settings.onClick.AddListener([self] { self->BtnSettingsClicked(); });
    // The buttons were created with empty labels, so these pictures are all that tells them apart.
    for (auto [button, picture] : {std::pair{&profile, Icons::Profile()}, std::pair{&help, Icons::Help()},
                                   std::pair{&settings, Icons::Settings()}})
        Picture(button->GetSceneObject(), "Icon", picture, {0, 0}, {48, 48});

    SceneObject& title = engine::ui::CreateUIObject(root, "TitleObject");
    // Anchored to the panel's lower edge and centred 50 below it, the 70-unit title spans 15 to 85
    // under the bar and moves with it when the upright layout changes the panel's height.
    Place(title, {0.5f, 0.f}, {0, -50}, {800, 70});
    panel.TitleText = &Label(title, "TitleText", "", 40, {0, 0}, {800, 70});
    panel.TitleText->bold = true;
    panel.TitleText->display = true;
    panel.TitleObject = &title;
    HelpClouds::AddTo(panel);
    // Registered after the parts exist, since the callback has to place them. The capture refers
    // to the scene object itself, not to a local, so it outlives this function.
    OrientationLayout::AddTo(root, [&root](bool tall) { PlacePlayerPanel(root, tall); });
    root.SetActive(true);
    return panel;
}

engine::ui::Image& BuildBackground(SceneObject& parent) {
    auto& bg = engine::ui::CreatePanel(parent, "Background", Palette::Backdrop);
    bg.shape = engine::ui::ImageShape::Rect;
    return bg;
}
} // namespace

engine::TemplatePtr MainMenuSystem::MakeTemplate() {
    // The builder captures nothing: whatever it makes hangs off the root it is given. The menu's
    // window pointers are plain references into that tree, and the build order below is also the
    // stacking order.
    return engine::MakeTemplate("MainMenu", [](SceneObject& root) {
        RectOf(root);
        auto& canvas = root.AddComponent<engine::ui::Canvas>();
        canvas.sortingOrder = 0;
        // The shorter side decides the scale: an upright phone 720 wide gets the same sizes as a wide screen 720
        // high, and the windows re-flow into the taller shape.
        canvas.referenceResolution = {720.f, 720.f};
        auto& menu = root.AddComponent<MainMenuSystem>();
        root.AddComponent<BackKey>();
        // Must stay the first child, or it would cover the windows built before it.
        BuildBackground(root);
        menu.GamesWindow = &Base::Games::GamesWindow::Build(root);
        HelpClouds::AddTo(*menu.GamesWindow);
        menu.CollectionsWindow = &CollectionsWindow::Build(root);
        CollectionsHelp::AddWindowClouds(*menu.CollectionsWindow);
        // Built after the games and collections windows so that the bar lies over them, and before
        // the other windows so that those can cover the bar.
        menu.PlayerPanel = &BuildPlayerPanel(root);
        menu.GameRatesWindow = &GameRates::GameRatesWindow::Build(root);
        menu.BoughtGamesWindow = &BoughtGames::BoughtGamesWindow::Build(root);
        menu.ChooseGameResultWindow = &Base::ChooseGameResultWindow::Build(root);
        menu.ProfileWindow = &Base::UI::ProfileWindow::Build(root);
        menu.SettingsWindow = &Base::UI::SettingsWindow::Build(root);
        // Comes after the ordinary windows, so one of them left open cannot lie over the sign-in.
        menu.LoginWindow = &Login::LoginWindow::Build(root);
        menu.HelpPanel = &HelpPanel::Build(root);
        menu.TutorialPanel = &TutorialPanel::Build(root, menu);
        // Takes the panel by reference, so the player panel has to be built before this line.
        menu.RewardMoment = &RewardMoment::Build(root, *menu.PlayerPanel);
        menu.WarningWindow = &::UI::WarningWindow::Build<::UI::WarningWindow>(root, "WarningWindow");
        // The last child added here: while waiting, it lies above even a warning. Unlike the
        // windows above, it is instantiated from its own template with the root as parent.
        menu.WaitingPanel =
            Base::BaseBehaviour::InstantiateUIObject<Base::WaitingPanel>(Base::WaitingPanel::Template(), &root);
        menu.ShowDebugPanel = Base::ClientSettings::Get().ShowDebugPanel;
        // The template is stored whatever the flag says; Awake creates a panel from it only when
        // the flag is set.
        menu.DebugPanel = ::UI::DebugPanel::MakeTemplate();
    });
}

} // namespace UI
