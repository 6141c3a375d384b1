// The profile's parts: one card with the player's figures and the scrolling leaderboard (placed for the screen's
// shape by profile_window_layout), and the layout of one leaderboard row.
#include "base/localization.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "menu/profile/leaderbord_item.h"
#include "menu/profile/profile_window.h"
#include "menu/profile/profile_window_layout.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/widgets.h"

namespace Base::UI {
namespace {
using namespace ::UI::Widgets;
using engine::SceneObject;

// Equals ProfileCardSize(false): the card is built in its wide shape, and the two must stay the
// same.
constexpr glm::vec2 kCardSize{1040.f, 620.f};
// The 560 width plus 16 for the scroll bar makes the 576 of kBoardWidth in the layout code.
constexpr glm::vec2 kRowSize{560.f, 46.f};
// Column centres of a row (and of the header above the rows), from the row's centre.
constexpr float kPositionX = -240.f;
// Unlike its neighbours this is the name's left edge, not a centre, since the name is a left
// label.
constexpr float kNameX = -196.f;

// Makes one background for a row. It is stretched over its parent, so the looks of a row cover the
// same area and LeaderbordItem::Init picks between them by switching objects on and off. It
// ignores raycasts so that it does not catch input meant for what lies around it.
engine::ui::Image& Look(SceneObject& parent, const std::string& name, engine::Color color) {
    auto& look = engine::ui::CreateImage(parent, name, color, kRowSize, engine::ui::ImageShape::RoundedRect);
    look.cornerRadius = 12.f;
    look.raycastTarget = false;
    RectOf(look.GetSceneObject()).Stretch();
    return look;
}

// One of the player's figures: an icon, a label above and the figure below it.
engine::ui::Text& Figure(SceneObject& card, const std::string& titleName, engine::ui::Text*& title,
                         const std::string& valueName, engine::SpritePtr icon, glm::vec2 at) {
    // The "Icon" suffix is what PlaceFigure appends to find this picture again; change both
    // together.
    Picture(card, valueName + "Icon", std::move(icon), at + glm::vec2{-70.f, -6.f}, {40, 40});
    // The title parameter is a reference to a pointer, so this fills the window's own field, while
    // the value label goes back as the return value.
    title = &LeftLabel(card, titleName, 24, at + glm::vec2{-40.f, 16.f}, {180, 28});
    title->color = Palette::Muted;
    auto& value = LeftLabel(card, valueName, 32, at + glm::vec2{-40.f, -16.f}, {180, 40});
    value.bold = true;
    return value;
}
} // namespace

// The static local makes the template once, on the first call, and later calls share it. The row's
// texts start empty and are filled by Init.
engine::TemplatePtr LeaderbordItem::MakeTemplate() {
    static const engine::TemplatePtr tpl = engine::MakeTemplate("LeaderbordItem", [](SceneObject& root) {
        // Anchor and pivot are both at the top centre, so a row's position is measured from the
        // top edge of its parent.
        Place(root, {0.5f, 1.f}, {0, 0}, kRowSize, {0.5f, 1.f});
        auto& row = root.AddComponent<LeaderbordItem>();
        SceneObject& item = engine::ui::CreateUIObject(root, "ItemObject");
        RectOf(item).Stretch();
        row.ItemObject = &item;
        row.NormalObject = &Look(item, "NormalObject", Palette::CardLight).GetSceneObject();
        row.PlayerObject = &Look(item, "PlayerObject", engine::Color::Hex(0x2f5fb0)).GetSceneObject();
        SceneObject& leader = Look(item, "LeaderObject", engine::Color::Hex(0x6b5317)).GetSceneObject();
        // The crown is a child of the leader's look, so it appears and disappears with it and
        // needs no switch of its own.
        Picture(leader, "Crown", ::UI::Icons::Star(), {kPositionX - 22.f, 0}, {24, 24}, Palette::Accent);
        row.LeaderObject = &leader;
        auto& line = engine::ui::CreateImage(item, "DeviderObject", Palette::Secondary, {kRowSize.x, 2});
        line.raycastTarget = false;
        Place(line.GetSceneObject(), {0.5f, 0.f}, {0, 0}, {kRowSize.x, 2});
        row.DeviderObject = &line.GetSceneObject();

        row.PositionText = &Label(item, "PositionText", "", 24, {kPositionX + 8.f, 0}, {60, 40});
        row.PositionText->bold = true;
        row.NameText = &LeftLabel(item, "NameText", 24, {kNameX, 0}, {260, 40});
        // Wins and points use the same offsets as the column heads, which keeps numbers and heads
        // in line as long as row and board share a centre.
        row.WinsText = &Label(item, "WinsText", "", 24, {kWinsX, 0}, {90, 40});
        row.PointsText = &Label(item, "PointsText", "", 24, {kPointsX, 0}, {110, 40});
        row.PointsText->color = Palette::Accent;
    });
    return tpl;
}

// Creates the whole window in its wide arrangement and stores the pointers that Show fills. The
// child names are also the keys PlaceProfileCard uses, so renaming one means changing the layout
// code as well.
ProfileWindow& ProfileWindow::Build(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "ProfileWindow");
    auto& window = root.AddComponent<ProfileWindow>();
    auto& card = Card(root, "Card", kCardSize, {0, -30});
    SceneObject& c = card.GetSceneObject();

    // The player, on the left.
    constexpr float left = -300.f;
    auto& badge = engine::ui::CreateImage(c, "LevelBadge", Palette::Accent, {96, 96}, engine::ui::ImageShape::Ellipse);
    badge.raycastTarget = false;
    Place(badge.GetSceneObject(), {0.5f, 0.5f}, {left - 150.f, 228}, {96, 96});
    // A child of the badge, not of the card: it moves with the badge, which is why the layout code
    // never places it.
    window.PlayerLevelText = &Label(badge.GetSceneObject(), "PlayerLevelText", "", 40, {0, 0}, {96, 96});
    window.PlayerLevelText->bold = true;
    window.PlayerLevelText->color = Palette::Backdrop;
    window.PlayerNameText = &LeftLabel(c, "PlayerNameText", 36, {left - 88.f, 248}, {330, 50});
    window.PlayerNameText->bold = true;
    auto& track = engine::ui::CreateImage(c, "PlayerExperienceTrack", Palette::Secondary, {280, 18},
                                          engine::ui::ImageShape::RoundedRect);
    track.cornerRadius = 9.f;
    track.raycastTarget = false;
    Place(track.GetSceneObject(), {0.5f, 0.5f}, {left - 88.f, 205}, {280, 18}, {0.f, 0.5f});
    auto& fill = engine::ui::CreateImage(track.GetSceneObject(), "PlayerExperienceImage", Palette::Positive, {280, 18},
                                         engine::ui::ImageShape::RoundedRect);
    fill.cornerRadius = 9.f;
    fill.raycastTarget = false;
    // A filled image shows the part given by fillAmount; it starts empty, and Show sets it from
    // the user's experience progress.
    fill.type = engine::ui::ImageType::Filled;
    fill.fillAmount = 0.f;
    // Stretched over the track, so the bar follows when the track goes from 280 wide to 440 on an
    // upright card.
    RectOf(fill.GetSceneObject()).Stretch();
    window.PlayerExperienceImage = &fill;

    // Each call sets two fields: the title through the reference argument and the value through
    // the result. The heights 100, 10 and -80 match the wide steps in PlaceProfileCard.
    window.PointsText =
        &Figure(c, "PointsTitleText", window.PointsTitleText, "PointsText", ::UI::Icons::Star(), {left - 60.f, 100});
    window.FragmentsText =
        &Figure(c, "ShardsTitleText", window.ShardsTitleText, "FragmentsText", ::UI::Icons::Shard(), {left - 60.f, 10});
    window.BonusesText =
        &Figure(c, "BonusesTitleText", window.BonusesTitleText, "BonusesText", ::UI::Icons::Coin(), {left - 60.f, -80});
    window.InDevelopTitleText = &Label(c, "InDevelopTitleText", "", 24, {left, -170}, {400, 70});
    window.InDevelopTitleText->color = Palette::Muted;
    // Lets a long translation shrink to fit its box, though not below size 16.
    window.InDevelopTitleText->bestFit = true;
    window.InDevelopTitleText->minFontSize = 16.f;

    // The leaderboard, on the right: title, column heads, then the rows in a scroll view.
    constexpr float right = 200.f;
    auto& divider = engine::ui::CreateImage(c, "Divider", Palette::Secondary, {2, kCardSize.y - 80.f});
    divider.raycastTarget = false;
    Place(divider.GetSceneObject(), {0.5f, 0.5f}, {-90, 0}, {2, kCardSize.y - 80.f});
    window.LeadersTitleText = &Label(c, "LeadersTitleText", "", 32, {right, 262}, {kRowSize.x, 44});
    window.LeadersTitleText->bold = true;
    window.LeadersTitleText->display = true;
    window.WinsTitleText = &Label(c, "WinsTitleText", "", 24, {right + kWinsX, 222}, {110, 30});
    window.WinsTitleText->color = Palette::Muted;
    window.PointsTitle2Text = &Label(c, "PointsTitle2Text", "", 24, {right + kPointsX, 222}, {110, 30});
    window.PointsTitle2Text->color = Palette::Muted;
    auto& scroll = engine::ui::CreateScrollView(c, "Leaderboards", {kRowSize.x + 16.f, 400.f});
    Place(scroll.GetSceneObject(), {0.5f, 0.5f}, {right, 0}, {kRowSize.x + 16.f, 400.f});
    if (auto* look = scroll.GetSceneObject().GetComponent<engine::ui::Image>())
        look->color = Palette::Backdrop.WithAlpha(0.5f);
    SceneObject& content = scroll.content->GetSceneObject();
    // With 46 high rows this makes a step of 52 from one row to the next.
    if (auto* column = content.GetComponent<engine::ui::VerticalLayoutGroup>())
        column->spacing = 6.f;
    // The template row is a live instance inside the scroll content, and Show passes it to the
    // ListItemsManager. KeepLocal keeps the placement set in MakeTemplate instead of adjusting it
    // to the new parent.
    window.LeaderbordItemTemplate =
        engine::Instantiate(LeaderbordItem::MakeTemplate(), &content, engine::Placement::KeepLocal)
            .GetComponent<LeaderbordItem>();

    // The listener holds a plain pointer to the window; the button sits under the same root as the
    // window component.
    auto* self = &window;
    ActionButton(c, "Hide", Localization::Get("back"), {right, -250}, {260, 72}, Palette::Secondary)
        .onClick.AddListener([self] { self->Hide(); });
    // Comes after all the parts are created, since PlaceProfileCard looks them up by name. The
    // callback refers to the card's scene object itself, not to a local copy, so that object has
    // to outlive it.
    ReflowCard(root, card, ProfileCardSize(false), ProfileCardSize(true),
               [&c](bool tall) { PlaceProfileCard(c, tall); });
    return window;
}

} // namespace Base::UI
