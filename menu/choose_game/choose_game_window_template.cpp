// Layout of the choose-game window: the rate's cost and the player's bonus over a grid of game cards, with the
// confirm and back buttons; and one selectable game card.
#include "base/localization.h"
#include "engine/ui/image.h"
#include "menu/choose_game/choose_game_list_item.h"
#include "menu/choose_game/choose_game_window.h"
#include "ui_kit/card_grid.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/widgets.h"

namespace UI::ChooseGame {
namespace {
using namespace Widgets;
using engine::SceneObject;

// Lays out the choose-game window and its selectable card. The window holds two captioned figures,
// a grid and two buttons, and it stores the grid and one card template in its fields so that its
// fill code can create cards and hand them to the grid. A press on a card goes to its row
// component, while the bottom buttons call the window directly. The card size is shared by the
// card template and the grid, so both work from the same proportions.
constexpr glm::vec2 kCardSize{200.f, 240.f};

// Adds a caption with a coin and an amount under it, and returns the amount's label through
// `field`. The caption is centred on x, and the pair below is placed around it: for x = -220 the
// coin spans -290 to -250 and the digits start at -242.
void Figure(SceneObject& card, const std::string& caption, const std::string& textName, float x,
            engine::ui::Text*& field) {
    Label(card, textName + "Caption", Base::Localization::Get(caption), 26, {x, 222}, {300, 36}).color = Palette::Muted;
    auto& coin = engine::ui::CreateImage(card, textName + "Icon", engine::Color::White(), {40, 40});
    coin.sprite = Icons::Coin();
    coin.raycastTarget = false;
    Place(coin.GetSceneObject(), {0.5f, 0.5f}, {x - 50, 180}, {40, 40});
    field = &Label(card, textName, "0", 34, {x, 180}, {160, 48}, engine::TextAnchor::MiddleLeft);
    // Moves the pivot to the left edge, so the number grows to the right and never over the coin.
    Place(field->GetSceneObject(), {0.5f, 0.5f}, {x - 22, 180}, {160, 48}, {0.f, 0.5f});
    field->bold = true;
}
} // namespace

engine::TemplatePtr ChooseGameListItem::MakeTemplate() {
    static const engine::TemplatePtr tpl = engine::MakeTemplate("ChooseGameListItem", [](SceneObject& root) {
        Place(root, {0.5f, 0.5f}, {0, 0}, kCardSize);
        auto& row = root.AddComponent<ChooseGameListItem>();
        // Created before the face so that it lies behind it. At 216 by 256 it shows as a rim of 8
        // around the 200 by 240 card.
        auto& frame = engine::ui::CreateImage(root, "SelectedFrame", Palette::Accent, kCardSize + glm::vec2(16.f),
                                              engine::ui::ImageShape::RoundedRect);
        frame.cornerRadius = 30.f;
        frame.raycastTarget = false;
        Place(frame.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, kCardSize + glm::vec2(16.f));
        auto& face =
            engine::ui::CreateImage(root, "Button", Palette::CardLight, kCardSize, engine::ui::ImageShape::RoundedRect);
        face.cornerRadius = 24.f;
        // The face keeps its pointer hits because it carries the button. The frame, icon and mark
        // give theirs up, so a press on the picture still reaches the button.
        RectOf(face.GetSceneObject()).Stretch();
        auto& button = face.GetSceneObject().AddComponent<engine::ui::Button>();
        TapSound(button);
        auto* self = &row;
        button.onClick.AddListener([self] { self->OnItemPressed(); });
        row.Button = &button;
        auto& icon = engine::ui::CreateImage(root, "GameIcon", engine::Color::White(), {170, 170});
        icon.raycastTarget = false;
        Place(icon.GetSceneObject(), {0.5f, 0.5f}, {0, 0}, {170, 170});
        row.GameIcon = &icon;
        auto& mark =
            engine::ui::CreateImage(root, "SelectedMark", Palette::Accent, {52, 52}, engine::ui::ImageShape::Ellipse);
        mark.raycastTarget = false;
        Place(mark.GetSceneObject(), {1.f, 1.f}, {-14, -14}, {52, 52});
        Label(mark.GetSceneObject(), "Check", "\xE2\x9C\x93", 34, {0, 0}, {52, 52}).color = Palette::Backdrop;
        // SetSelected switches these two together.
        row.SelectedObjects = {&frame.GetSceneObject(), &mark.GetSceneObject()};
        // Both start hidden to match Selected, which starts false.
        frame.GetSceneObject().SetActive(false);
        mark.GetSceneObject().SetActive(false);
    });
    return tpl;
}

ChooseGameWindow& ChooseGameWindow::Build(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "ChooseGameWindow");
    auto& window = root.AddComponent<ChooseGameWindow>();
    // Positions inside the card are measured from its centre, so its 600 height runs from 300 down
    // to -300.
    auto& card = Card(root, "Card", {1000, 600}, {0, -40});
    FitCard(root, card);
    SceneObject& c = card.GetSceneObject();
    auto& title = Label(c, "TitleText", Base::Localization::Get("choose_game"), 40, {0, 262}, {900, 52});
    title.bold = true;
    title.display = true;
    Figure(c, "rate", "ChestCostText", -220, window.ChestCostText);
    Figure(c, "profile_bonuses", "UserBonusesText", 220, window.UserBonusesText);

    SceneObject& list = engine::ui::CreateUIObject(c, "GamesList");
    // The list spans 140 down to -160, between the amounts, which end at 156, and the buttons,
    // which start at -204.
    Place(list, {0.5f, 0.5f}, {0, -10}, {940, 300});
    auto& grid = list.AddComponent<CardGrid>();
    grid.cardSize = kCardSize;
    // At scale 1, four cards fit across the 940 width: 4 * 200 + 3 * 24 = 872. Five would need
    // 1096.
    grid.spacing = 24.f;
    // At this limit a card is 240 by 288, which still fits the list's height of 300.
    grid.maxScale = 1.2f;
    window.Grid = &grid;
    // The template card lives in the list itself. Cards filled from it are handed to the grid in
    // ChooseGameWindow::Init.
    window.ItemTemplate = engine::Instantiate(ChooseGameListItem::MakeTemplate(), &list, engine::Placement::KeepLocal)
                              .GetComponent<ChooseGameListItem>();

    // The listeners use a plain pointer, which holds because the buttons sit under the same root
    // as the window component.
    auto* self = &window;
    ActionButton(c, "OnBtnChooseClicked", Base::Localization::Get("ok"), {-150, -240}, {260, 72}, Palette::Positive)
        .onClick.AddListener([self] { self->OnBtnChooseClicked(); });
    ActionButton(c, "OnBackClicked", Base::Localization::Get("back"), {150, -240}, {260, 72}, Palette::Secondary)
        .onClick.AddListener([self] { self->OnBackClicked(); });
    return window;
}

} // namespace UI::ChooseGame
