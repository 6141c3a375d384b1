// Layout of the bought-games window: a full-screen card with a title, a close button, the game columns (side by
// side, or wrapped into rows on an upright screen) and the collections button; each column a header over its
// ticket rows.
#include "base/localization.h"
#include "engine/ui/layout_group.h"
#include "menu/bought_games/bought_game_list_item.h"
#include "menu/bought_games/bought_game_ticket_item_list_item.h"
#include "menu/bought_games/bought_games_window.h"
#include "menu/bought_games/column_grid.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/widgets.h"

namespace UI::BoughtGames {
namespace {
using namespace Widgets;
using Base::Localization;
using engine::SceneObject;

// Equal to ColumnGrid's default minColumnWidth. It is only the width a column is built with, as
// the grid sets the real one when it places the column.
constexpr float kColumnWidth = 250.f;
// The width is what the column leaves between its side margins: 250 - 2 * 8 = 234.
constexpr glm::vec2 kTicketSize{234.f, 60.f};
// The icon, name and stars must fit in this height, because the ticket list and the locked text
// are both placed from it.
constexpr float kHeaderHeight = 170.f;

/// Up to four small stars from `left`, centred vertically at `y`; returns the lit ones.
std::vector<SceneObject*> StarRow(SceneObject& parent, glm::vec2 anchor, glm::vec2 start, float size) {
    std::vector<SceneObject*> lit;
    // The step is the star's size plus a gap of 4: size 16 from x = 58 gives 58, 78, 98 and 118.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at{start.x + (size + 4.f) * static_cast<float>(i), start.y};
        // The dark slot is made before the lit star at the same spot, so switching the star off
        // uncovers the slot.
        Picture(parent, "StarSlot" + std::to_string(i + 1), engine::Color::Hex(0x3a4560), anchor, at, {size, size})
            .sprite = Icons::Star();
        auto& star = Picture(parent, "Star" + std::to_string(i + 1), Palette::Accent, anchor, at, {size, size});
        star.sprite = Icons::Star();
        // Only the lit stars are handed back, in order from the left, since the Init methods light
        // the first ones by index.
        lit.push_back(&star.GetSceneObject());
    }
    return lit;
}
} // namespace

engine::TemplatePtr BoughtGameTicketItemListItem::MakeTemplate() {
    // The static makes the template once, on the first call; later calls return the same one.
    static const engine::TemplatePtr tpl = engine::MakeTemplate("BoughtGameTicketItemListItem", [](SceneObject& root) {
        Place(root, {0.5f, 1.f}, {0, 0}, kTicketSize);
        auto& row = root.AddComponent<BoughtGameTicketItemListItem>();
        auto& face =
            engine::ui::CreateImage(root, "Face", Palette::Card, kTicketSize, engine::ui::ImageShape::RoundedRect);
        face.cornerRadius = 14.f;
        face.raycastTarget = false;
        RectOf(face.GetSceneObject()).Stretch();
        row.IconImage = &Picture(root, "IconImage", engine::Color::White(), {0.f, 0.5f}, {26, 0}, {40, 40});

        // This group and the training group both fill the whole row and overlap. Init shows
        // exactly one of them, which is why their texts can start at the same x of 52.
        SceneObject& real = engine::ui::CreateUIObject(root, "RealTicketGroup");
        RectOf(real).Stretch();
        row.LevelIcons = StarRow(real, {0.f, 0.5f}, {58, 13}, 16.f);
        row.AmountText = &Label(real, "AmountText", "", 18, {0, 0}, {128, 26}, engine::TextAnchor::MiddleLeft);
        // Placed again with a pivot on its left edge, so the text begins at x = 52, below the
        // stars: they sit 13 above the row's middle and the text 13 below it.
        Place(row.AmountText->GetSceneObject(), {0.f, 0.5f}, {52, -13}, {128, 26}, {0.f, 0.5f});
        row.AmountText->color = Palette::Muted;
        row.RealTicketGroup = &real;

        SceneObject& training = engine::ui::CreateUIObject(root, "TrainingTicketGroup");
        RectOf(training).Stretch();
        auto& label = Label(training, "TrainingText", Localization::Get("training"), 19, {0, 0}, {128, 40},
                            engine::TextAnchor::MiddleLeft);
        Place(label.GetSceneObject(), {0.f, 0.5f}, {52, 0}, {128, 40}, {0.f, 0.5f});
        label.wrap = false;
        row.TrainingTicketGroup = &training;

        // Count stands outside both groups, so Init has to switch it separately. Centred at 152
        // and 44 wide, it spans 130 to 174, between the last star's edge at 126 and the play
        // button, which begins at 184 in a row of 234.
        SceneObject& count = engine::ui::CreateUIObject(root, "CountObject");
        Place(count, {0.f, 0.5f}, {152, 13}, {44, 26});
        row.CountText = &Label(count, "CountText", "", 19, {0, 0}, {44, 26});
        row.CountText->bold = true;
        row.CountObject = &count;

        // The button's handler keeps a pointer to the row component made on this same root, so the
        // click passes on that row's ticket.
        auto* self = &row;
        auto& play = ActionButton(root, "OnBtnPlayClicked", "\xE2\x96\xB6", {0, 0}, {44, 44}, Palette::Positive);
        Place(play.GetSceneObject(), {1.f, 0.5f}, {-28, 0}, {44, 44});
        // The rounded display face has no symbols: the sign is drawn in the plain face.
        if (auto* sign = ButtonLabel(play))
            sign->display = false;
        play.onClick.AddListener([self] { self->OnBtnPlayClicked(); });
    });
    return tpl;
}

engine::TemplatePtr BoughtGameListItem::MakeTemplate() {
    static const engine::TemplatePtr tpl = engine::MakeTemplate("BoughtGameListItem", [](SceneObject& root) {
        // The corner anchor and the height of 480 are a starting shape; ColumnGrid overwrites
        // anchors, pivot, size and position of each column it drives.
        Place(root, {0.f, 1.f}, {0, 0}, {kColumnWidth, 480.f}, {0.f, 1.f});
        auto& row = root.AddComponent<BoughtGameListItem>();
        auto& face = engine::ui::CreateImage(root, "Face", Palette::CardLight, {kColumnWidth, 480.f},
                                             engine::ui::ImageShape::RoundedRect);
        face.cornerRadius = 22.f;
        face.raycastTarget = false;
        RectOf(face.GetSceneObject()).Stretch();
        // Measured down from the column's top, the icon takes 10 to 100, the name 103 to 137 and
        // the stars 142 to 162. All end above the header height of 170, so enlarging one means
        // moving those below it.
        row.GameIcon = &Picture(root, "GameIcon", engine::Color::White(), {0.5f, 1.f}, {0, -55}, {90, 90});
        row.GameName = &Label(root, "GameName", "", 24, {0, 0}, {kColumnWidth - 16.f, 34});
        Place(row.GameName->GetSceneObject(), {0.5f, 1.f}, {0, -120}, {kColumnWidth - 16.f, 34});
        row.GameName->bold = true;
        // A long game name may shrink from 24 to 16 to stay within the column.
        row.GameName->bestFit = true;
        row.GameName->minFontSize = 16.f;
        row.Stars = StarRow(root, {0.5f, 1.f}, {-33, -152}, 20.f);

        // A game still locked has no ticket to play: the column says why instead of standing empty.
        row.LockedText =
            &Label(root, "LockedText", Localization::Get("locked_game"), 20, {0, 0}, {kColumnWidth - 32.f, 110});
        // The centre lies 230 below the top and the box is 110 high, so the text starts at 175,
        // just under the header where the ticket rows would begin.
        Place(row.LockedText->GetSceneObject(), {0.5f, 1.f}, {0, -(kHeaderHeight + 60.f)}, {kColumnWidth - 32.f, 110});
        row.LockedText->color = Palette::Muted;
        // Hidden at first; BoughtGameListItem::Init shows it only when the game's ticket list is
        // empty.
        row.LockedText->GetSceneObject().SetActive(false);

        SceneObject& tickets = engine::ui::CreateUIObject(root, "Tickets");
        // The last inset keeps the list 4 below the header; the other three are the margins that
        // kTicketSize allows for.
        RectOf(tickets).Stretch(8.f, 8.f, 8.f, kHeaderHeight + 4.f);
        auto& list = tickets.AddComponent<engine::ui::VerticalLayoutGroup>();
        list.spacing = 6.f;
        list.childAlignment = engine::TextAnchor::UpperCenter;
        // Lets the group set the width of the rows, so they can follow a column that the grid has
        // made wider than 250.
        list.controlChildCrossSize = true;
        // The row is made inside the list itself, and Init later gives it to the ListItemsManager
        // as the pattern for the ticket rows.
        row.ItemTemplate =
            engine::Instantiate(BoughtGameTicketItemListItem::MakeTemplate(), &tickets, engine::Placement::KeepLocal)
                .GetComponent<BoughtGameTicketItemListItem>();
    });
    return tpl;
}

BoughtGamesWindow& BoughtGamesWindow::Build(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "BoughtGamesWindow");
    auto& window = root.AddComponent<BoughtGamesWindow>();
    auto& card = engine::ui::CreateImage(root, "Card", Palette::Card, {100, 100}, engine::ui::ImageShape::RoundedRect);
    card.cornerRadius = 28.f;
    // Stretch ties the card to the window's edges with a margin of 10, so the 100 by 100 above
    // does not decide its size.
    RectOf(card.GetSceneObject()).Stretch(10.f, 10.f, 10.f, 10.f);
    SceneObject& c = card.GetSceneObject();
    auto& title = Label(c, "TitleText", Localization::Get("bought_games"), 38, {0, 0}, {700, 60});
    Place(title.GetSceneObject(), {0.5f, 1.f}, {0, -45}, {700, 60});
    title.bold = true;
    title.display = true;

    auto* self = &window;
    auto& close = ActionButton(c, "CloseBtnPressed", "\xE2\x9C\x95", {0, 0}, {64, 64}, Palette::Secondary);
    Place(close.GetSceneObject(), {1.f, 1.f}, {-50, -45}, {64, 64});
    if (auto* sign = ButtonLabel(close))
        sign->display = false;
    close.onClick.AddListener([self] { self->CloseBtnPressed(); });

    SceneObject& content = engine::ui::CreateUIObject(c, "Content");
    // The insets of 110 and 90 keep the columns clear of the collections button, whose top is at
    // 96, and of the close button, which reaches down to 77.
    RectOf(content).Stretch(16.f, 110.f, 16.f, 90.f);
    // The grid must sit on the direct parent of ItemTemplate: Show finds it through that parent,
    // and without it the columns are not adopted.
    content.AddComponent<ColumnGrid>();
    window.ItemTemplate =
        engine::Instantiate(BoughtGameListItem::MakeTemplate(), &content, engine::Placement::KeepLocal)
            .GetComponent<BoughtGameListItem>();

    // Made in the card and not in Content, because AdoptChildren would take a child of Content for
    // a column.
    auto& collections =
        ActionButton(c, "CollectionsBtn", Localization::Get("collections"), {0, 0}, {340, 72}, Palette::Secondary);
    Place(collections.GetSceneObject(), {0.5f, 0.f}, {0, 60}, {340, 72});
    collections.onClick.AddListener([self] { self->CollectionsBtnPressed(); });
    // Kept so that SetGestMode can hide the button from guests.
    window.CollectionsBtn = &collections.GetSceneObject();
    return window;
}

} // namespace UI::BoughtGames
