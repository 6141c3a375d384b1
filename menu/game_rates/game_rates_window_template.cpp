// Layout of the rates window: a card with the game's header (icon, name, level stars, bonus balance) over a
// column of rate rows, and the layout of one rate row.
#include "base/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "menu/game_rates/game_rates_layout.h"
#include "menu/game_rates/game_rates_list_item.h"
#include "menu/game_rates/game_rates_window.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/orientation_layout.h"
#include "ui_kit/widgets.h"

namespace UI::GameRates {
namespace {
using namespace Widgets;
using engine::SceneObject;

// Equal to RateRowSize(false), so the two must change together. The positions below are the wide
// layout's starting values; PlaceRateRow later finds the same children by name, so renaming one
// here means renaming it there.
constexpr glm::vec2 kRowSize{960.f, 78.f};

} // namespace

engine::TemplatePtr GameRatesListItem::MakeTemplate() {
    // The static local makes the template once, on the first call, and later calls share it.
    static const engine::TemplatePtr tpl = engine::MakeTemplate("GameRatesListItem", [](SceneObject& root) {
        Place(root, {0.5f, 0.5f}, {0, 0}, kRowSize);
        auto& row = root.AddComponent<GameRatesListItem>();
        // The listeners outlive this builder, so they copy a pointer to the component. The buttons
        // sit under the same root as the row it points to.
        auto* self = &row;

        // The row's face is the locked rate's button: it only takes taps while the rate is locked.
        auto& face = engine::ui::CreateImage(root, "LockedBtn", Palette::CardLight, kRowSize,
                                             engine::ui::ImageShape::RoundedRect);
        face.cornerRadius = 18.f;
        RectOf(face.GetSceneObject()).Stretch();
        auto& locked = face.GetSceneObject().AddComponent<engine::ui::Button>();
        // The button is disabled exactly when the rate is open, so a white disabled tint keeps an
        // open rate's face from looking dimmed.
        locked.disabledColor = engine::Color::White();
        locked.onClick.AddListener([self] { self->LockedItemPressed(); });
        row.LockedBtn = &locked;
        row.GrayableItems.push_back(&face);

        auto& icon = Picture(root, "IconImage", nullptr, {-435, 0}, {62, 62});
        row.IconImage = &icon;
        row.GrayableItems.push_back(&icon);
        row.RateText = &LeftLabel(root, "RateText", 28, {-390, 14}, {200, 34});
        row.RateText->bold = true;
        // Shares the place of RateText; Init shows one or the other, depending on the lock.
        row.LockedText = &LeftLabel(root, "LockedText", 28, {-390, 14}, {200, 34});
        row.LockedText->color = Palette::Muted;
        SceneObject& stars = engine::ui::CreateUIObject(root, "Stars");
        Place(stars, {0.5f, 0.5f}, {-330, -17}, {120, 26});
        // The centres fall at -45, -15, 15 and 45, so four stars of 26 span -58 to 58 inside the
        // group's width of 120.
        for (int i = 0; i < 4; ++i) {
            auto& star = Picture(stars, "Star" + std::to_string(i + 1), ::UI::Icons::Star(),
                                 {-45.f + 30.f * static_cast<float>(i), 0.f}, {26, 26}, Palette::Accent);
            // Added from left to right, since Init lights stars by index: rate 3 lights the first
            // three.
            row.Stars.push_back(&star);
            row.GrayableItems.push_back(&star);
        }

        SceneObject& cost = engine::ui::CreateUIObject(root, "CostObject");
        Place(cost, {0.5f, 0.5f}, {-80, 0}, {220, 60});
        // The group spans -110 to 110. The coin covers -100 to -60, and the cost starts at -50 and
        // has room up to the group's right edge.
        Picture(cost, "CoinIcon", ::UI::Icons::Coin(), {-80, 0}, {40, 40});
        row.CostText = &LeftLabel(cost, "CostText", 32, {-50, 0}, {160, 50});
        row.CostText->bold = true;
        row.CostObject = &cost;
        row.PrizeText = &LeftLabel(root, "PrizeText", 20, {-250, -24}, {490, 28});
        row.PrizeText->color = Palette::Muted;
        // With wrapping off, a long prize line shrinks from size 20 down to 16 at the least
        // instead of running onto a second line.
        row.PrizeText->wrap = false;
        row.PrizeText->bestFit = true;
        row.PrizeText->minFontSize = 16.f;

        auto& badge = engine::ui::CreateImage(root, "CountObject", Palette::Accent, {88, 48},
                                              engine::ui::ImageShape::RoundedRect);
        badge.cornerRadius = 24.f;
        // The badge lets taps through to the row's face behind it.
        badge.raycastTarget = false;
        Place(badge.GetSceneObject(), {0.5f, 0.5f}, {120, 0}, {88, 48});
        // The two escaped bytes are the multiplication sign in UTF-8, so three tickets read as the
        // sign followed by 3.
        Label(badge.GetSceneObject(), "Times", "\xC3\x97", 28, {-20, 0}, {30, 40}).color = Palette::Backdrop;
        row.CountText = &Label(badge.GetSceneObject(), "CountText", "", 30, {12, 0}, {50, 40});
        row.CountText->bold = true;
        row.CountText->color = Palette::Backdrop;
        row.CountObject = &badge.GetSceneObject();
        row.PauseIcon = &Picture(root, "PauseIcon", ::UI::Icons::Pause(), {215, 0}, {46, 46});

        // Has the same place and size as the play button below, as Init never shows both.
        auto& buy = ActionButton(root, "BuyBtn", "", {360, 0}, {210, 58}, Palette::Positive);
        buy.onClick.AddListener([self] { self->BuyItemPressed(); });
        row.BuyBtn = &buy;
        // Kept because Init sets this label on each fill, whereas the play button gets its text as
        // it is made.
        row.BuyText = ButtonLabel(buy);
        auto& play = ActionButton(root, "PlayBtn", Base::Localization::Get("play"), {360, 0}, {210, 58});
        // Playing a rate makes its own sound.
        play.onClick.RemoveAllListeners();
        // Has to come after the listeners are cleared, or it would be removed with them.
        play.onClick.AddListener([self] { self->PlayItemPressed(); });
        row.PlayBtn = &play.GetSceneObject();
        row.LockedIcon = &Picture(root, "LockedIcon", ::UI::Icons::Lock(), {360, 0}, {46, 46}).GetSceneObject();

        SceneObject& panel = engine::ui::CreateUIObject(root, "LockedPanel");
        RectOf(panel).Stretch();
        auto& group = panel.AddComponent<engine::ui::CanvasGroup>();
        // The notice starts transparent and lets taps through, so the buttons under it work while
        // it is not shown.
        group.alpha = 0.f;
        group.blocksRaycasts = false;
        auto& shade = engine::ui::CreateImage(panel, "Shade", engine::Color::Hex(0x0b1020, 0.9f), kRowSize,
                                              engine::ui::ImageShape::RoundedRect);
        shade.cornerRadius = 18.f;
        shade.raycastTarget = false;
        RectOf(shade.GetSceneObject()).Stretch();
        // The row's 960 by 78 less 60 and 8, the same margins PlaceRateRow applies for both
        // shapes.
        row.LockedPanelText = &Label(panel, "LockedPanelText", "", 28, {0, 0}, {900, 70});
        row.LockedPanel = &group;
        ::UI::OrientationLayout::AddTo(root, [&root](bool tall) { PlaceRateRow(root, tall); });
    });
    return tpl;
}

GameRatesWindow& GameRatesWindow::Build(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "GameRatesWindow");
    auto& window = root.AddComponent<GameRatesWindow>();
    // Built in the wide shape; ReflowCard below gets both sizes and the function that places the
    // parts for each.
    auto& card = Card(root, "Card", RatesCardSize(false), {0, -50});
    SceneObject& c = card.GetSceneObject();

    // Matches PlaceRatesCard for the wide card of 1040 by 580: x is -520 + 80 and y is 290 - 70.
    // The header's other parts follow the same sums, so a changed offset belongs in both places.
    window.IconImage = &Picture(c, "IconImage", nullptr, {-440, 220}, {100, 100});
    window.TitleText = &LeftLabel(c, "TitleText", 38, {-375, 238}, {560, 50});
    window.TitleText->bold = true;
    window.TitleText->display = true;
    window.TitleText->bestFit = true;
    window.TitleText->minFontSize = 26.f;
    SceneObject& stars = engine::ui::CreateUIObject(c, "Stars");
    Place(stars, {0.5f, 0.5f}, {-305, 194}, {140, 32});
    // Each position gets two stars, a dim slot and a bright one at the same point. The centres are
    // -54, -18, 18 and 54.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at{-54.f + 36.f * static_cast<float>(i), 0.f};
        Picture(stars, "StarSlot" + std::to_string(i + 1), ::UI::Icons::Star(), at, {30, 30},
                engine::Color::Hex(0x3a4560));
        // Only the bright stars are kept, so when Show turns some off, their dim slots remain to
        // mark the levels not reached.
        window.Stars.push_back(
            &Picture(stars, "Star" + std::to_string(i + 1), ::UI::Icons::Star(), at, {30, 30}, Palette::Accent)
                 .GetSceneObject());
    }
    Picture(c, "BonusIcon", ::UI::Icons::Coin(), {300, 228}, {44, 44});
    window.BonusesText = &LeftLabel(c, "BonusesText", 34, {332, 228}, {170, 50});
    window.BonusesText->bold = true;
    // The balance never breaks over two lines: a wrapped figure reads as two numbers.
    window.BonusesText->wrap = false;
    window.Title2Text = &Label(c, "Title2Text", "", 28, {0, 145}, {900, 40});
    window.Title2Text->color = Palette::Muted;

    SceneObject& list = engine::ui::CreateUIObject(c, "RatesList");
    // Four rows of 78 and three gaps of 8 make 336. Hung 172 below the card's top, the list ends
    // at y -218, which leaves 8 above the back button, whose top is at -226.
    Place(list, {0.5f, 1.f}, {0, -172}, {kRowSize.x, 4 * kRowSize.y + 3 * 8.f}, {0.5f, 1.f});
    auto& column = list.AddComponent<engine::ui::VerticalLayoutGroup>();
    // The same gap as kRowGap in the layout code, which sizes the list for four rows; a change to
    // one needs the other.
    column.spacing = 8.f;
    // The template row is itself a child of the list, so the loop in the reflow function below
    // resizes it along with the others.
    window.ItemTemplate = engine::Instantiate(GameRatesListItem::MakeTemplate(), &list, engine::Placement::KeepLocal)
                              .GetComponent<GameRatesListItem>();

    // Copied by value into the back button's listener, which runs long after this function's
    // locals are gone.
    auto* self = &window;
    ActionButton(c, "Hide", Base::Localization::Get("back"), {0, -254}, {240, 56}, Palette::Secondary)
        .onClick.AddListener([self] { self->Hide(); });
    // c is a reference to the card's scene object, so capturing it by reference reaches that
    // object and not a local. The list is passed as a pointer for the same reason: the function is
    // called again after Build returns.
    ReflowCard(root, card, RatesCardSize(false), RatesCardSize(true), [&c, list = &list](bool tall) {
        PlaceRatesCard(c, tall);
        // The rows take their shape before the list arranges them in this same pass.
        for (int i = 0; i < list->ChildCount(); ++i)
            RectOf(list->GetChild(i)).sizeDelta = RateRowSize(tall);
    });
    return window;
}

} // namespace UI::GameRates
