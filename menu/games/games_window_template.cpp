// Layout of the games screen: a grid of game cards between the player panel and the collections button.
#include "base/localization.h"
#include "engine/ui/canvas.h"
#include "menu/games/games_list_item.h"
#include "menu/games/games_window.h"
#include "menu/help/help_clouds.h"
#include "menu/player_panel_layout.h"
#include "ui_kit/card_grid.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/orientation_layout.h"
#include "ui_kit/widgets.h"

namespace Base::Games {
namespace {
using namespace ::UI::Widgets;
using engine::SceneObject;

// Shared by the card root, its face, the notice's shade and the window's grid, so changing it
// resizes them together; the offsets inside the card are fixed numbers and must be adjusted by
// hand.
constexpr glm::vec2 kCardSize{280.f, 380.f};
constexpr engine::Color kStarOn = Palette::Accent;
constexpr engine::Color kStarOff = engine::Color::Hex(0x3a4560);

// Creates an image centred on its parent's middle that ignores taps, so a tap on an icon or star
// still reaches the card's button underneath.
engine::ui::Image& Decoration(SceneObject& parent, const std::string& name, engine::Color color, glm::vec2 position,
                              glm::vec2 size) {
    auto& image = engine::ui::CreateImage(parent, name, color, size);
    image.raycastTarget = false;
    Place(image.GetSceneObject(), {0.5f, 0.5f}, position, size);
    return image;
}
} // namespace

engine::TemplatePtr GamesListItem::MakeTemplate() {
    // The function-local static keeps one template for all callers.
    static const engine::TemplatePtr tpl = engine::MakeTemplate("GamesListItem", [](SceneObject& root) {
        Place(root, {0.5f, 0.5f}, {0, 0}, kCardSize);
        auto& row = root.AddComponent<GamesListItem>();
        // The whole card is the button; everything drawn on it lets taps through.
        auto& face = engine::ui::CreateImage(root, "ItemClicked", Palette::CardLight, kCardSize,
                                             engine::ui::ImageShape::RoundedRect);
        face.cornerRadius = 28.f;
        RectOf(face.GetSceneObject()).Stretch();
        auto& button = face.GetSceneObject().AddComponent<engine::ui::Button>();
        auto* self = &row;
        button.onClick.AddListener([self] { self->ItemClicked(); });

        auto& icon = Decoration(root, "IconImage", engine::Color::White(), {0, 70}, {190, 190});
        row.IconImage = &icon;
        row.NameText = &Label(root, "NameText", "", 30, {0, -70}, {260, 76});
        row.NameText->bold = true;
        // Lets a long game name shrink from size 30 down to 20 to stay within its 260 by 76 box.
        row.NameText->bestFit = true;
        row.NameText->minFontSize = 20.f;

        SceneObject& stars = engine::ui::CreateUIObject(root, "Stars");
        Place(stars, {0.5f, 0.5f}, {0, -140}, {200, 44});
        for (int i = 0; i < 4; ++i) {
            // Four stars 44 apart, centred on the row: x is -66, -22, 22 and 66. At 38 wide,
            // neighbours are 6 apart.
            const glm::vec2 at{-66.f + 44.f * static_cast<float>(i), 0.f};
            // The dim slot is created before the lit star at the same spot, so the star covers it,
            // and switching the star off reveals the slot. Only lit stars go into row.Stars.
            Decoration(stars, "StarSlot" + std::to_string(i + 1), kStarOff, at, {38, 38}).sprite = ::UI::Icons::Star();
            auto& star = Decoration(stars, "Star" + std::to_string(i + 1), kStarOn, at, {38, 38});
            star.sprite = ::UI::Icons::Star();
            row.Stars.push_back(&star.GetSceneObject());
        }

        // The tickets held, on the card's top right corner, so a bought ticket is seen before the rates are opened.
        auto& badge =
            engine::ui::CreateImage(root, "TicketsBadge", Palette::Positive, {64, 64}, engine::ui::ImageShape::Ellipse);
        badge.raycastTarget = false;
        // Measured from the card's top right corner: with a radius of 32 and a centre 34 in, the
        // badge ends 2 short of both edges.
        Place(badge.GetSceneObject(), {1.f, 1.f}, {-34, -34}, {64, 64});
        Decoration(badge.GetSceneObject(), "TicketIcon", engine::Color::White(), {0, 14}, {26, 18}).shape =
            engine::ui::ImageShape::RoundedRect;
        // The count spans y from -25 to 5 and the ticket icon above it from 5 to 23, so the two
        // meet without overlapping.
        row.TicketsBadgeText = &Label(badge.GetSceneObject(), "TicketsBadgeText", "0", 24, {0, -10}, {60, 30});
        row.TicketsBadgeText->bold = true;
        row.TicketsBadge = &badge.GetSceneObject();
        // Starts hidden, so a card with no count set yet does not show the placeholder "0".
        badge.GetSceneObject().SetActive(false);

        // The notice is always active; it is transparent when hidden and never takes taps.
        SceneObject& panel = engine::ui::CreateUIObject(root, "LockedPanel");
        RectOf(panel).Stretch();
        // The group fades shade, lock and text as one; LockedNotice::Show animates this single
        // opacity.
        auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
        group.alpha = 0.f;
        group.blocksRaycasts = false;
        auto& shade = engine::ui::CreateImage(panel, "Shade", engine::Color::Hex(0x0b1020, 0.88f), kCardSize,
                                              engine::ui::ImageShape::RoundedRect);
        // Same radius as the card's face, so the shade does not stick out at the rounded corners.
        shade.cornerRadius = 28.f;
        shade.raycastTarget = false;
        RectOf(shade.GetSceneObject()).Stretch();
        auto& lock = Decoration(panel, "LockIcon", engine::Color::White(), {0, 90}, {80, 80});
        lock.sprite = ::UI::Icons::Lock();
        // The text box spans y from -130 to 50 and the lock from 50 to 130, so a long message does
        // not run under the icon.
        row.LockedPanelText = &Label(panel, "LockedPanelText", "", 26, {0, -40}, {250, 180});
        row.LockedPanel = &group;
        ::UI::HelpClouds::AddTo(row);
    });
    return tpl;
}

GamesWindow& GamesWindow::Build(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "GamesWindow", false);
    auto& window = root.AddComponent<GamesWindow>();
    // Cards go between the player panel with its title (top) and the collections button (bottom).
    auto& grid = root.AddComponent<::UI::CardGrid>();
    grid.cardSize = kCardSize;
    grid.spacing = 28.f;
    // The 130 at the bottom clears the buttons, whose top edge is at 70 + 38 = 108. The 215 at the
    // top is a starting value that the orientation callback below replaces.
    grid.insets = {40.f, 130.f, 40.f, 215.f};
    window.Grid = &grid;
    window.ItemTemplate = engine::Instantiate(GamesListItem::MakeTemplate(), &root, engine::Placement::KeepLocal)
                              .GetComponent<GamesListItem>();

    auto* self = &window;
    auto& collections =
        ActionButton(root, "CollectionsBtn", Localization::Get("collections"), {0, 0}, {340, 76}, Palette::Secondary);
    Place(collections.GetSceneObject(), {0.5f, 0.f}, {0, 70}, {340, 76});
    collections.onClick.AddListener([self] { self->CollectionsBtnClicked(); });
    // Kept so that Show() can hide the button outside a normal session; the help cloud for
    // collections is also parented to it.
    window.CollectionsBtn = &collections.GetSceneObject();

    // The object's name matters: HelpClouds::AddTo finds this button by "BoughtGamesBtnClicked",
    // and after a rename it would silently get no cloud.
    auto& bought = ActionButton(root, "BoughtGamesBtnClicked", Localization::Get("bought_games"), {0, 0}, {300, 76},
                                Palette::Secondary);
    // Spans x from -510 to -210, which leaves 40 before the collections button's left edge at
    // -170.
    Place(bought.GetSceneObject(), {0.5f, 0.f}, {-360, 70}, {300, 76});
    bought.onClick.AddListener([self] { self->BoughtGamesBtnClicked(); });
    // Upright, the player panel is taller and the two buttons share the width.
    auto* g = &grid;
    auto* c = &collections.GetSceneObject();
    auto* b = &bought.GetSceneObject();
    ::UI::OrientationLayout::AddTo(root, [g, c, b](bool tall) {
        // Follows the player panel's height for the current orientation plus 95 for the title; a
        // panel 120 high gives 215.
        const float top = ::UI::PlayerPanelHeight(tall) + 95.f;
        g->insets = tall ? glm::vec4{24.f, 130.f, 24.f, top} : glm::vec4{40.f, 130.f, 40.f, top};
        // Upright, the buttons span 10 to 340 and -340 to -10, leaving a gap of 20 between them;
        // wide, both return to the places set above.
        Place(*c, {0.5f, 0.f}, {tall ? 175.f : 0.f, 70}, {tall ? 330.f : 340.f, 76});
        Place(*b, {0.5f, 0.f}, {tall ? -175.f : -360.f, 70}, {tall ? 330.f : 300.f, 76});
    });
    return window;
}

} // namespace Base::Games
