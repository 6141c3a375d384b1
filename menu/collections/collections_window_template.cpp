// Layout of the collections screen: a scrolling column of collection rows between the player panel and the back
// button; a row holds its badge, name and progress, its item cells, and the reward area on the right.
#include "base/localization.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "menu/collections/collection_item_list_item.h"
#include "menu/collections/collection_list_item.h"
#include "menu/collections/collection_pictures.h"
#include "menu/collections/collections_help.h"
#include "menu/collections/collections_layout.h"
#include "menu/collections/collections_window.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/orientation_layout.h"
#include "ui_kit/widgets.h"

namespace UI {
namespace {
using namespace Widgets;
using engine::SceneObject;

// Builds the object trees of an item cell, a collection row and the whole window, and stores
// pointers to the parts that the components fill later. The pieces nest: Build puts one row into
// the scroll's content as its ItemTemplate, and the row's builder puts one cell into its strip in
// the same way. Both templates are function-local statics, made on the first call and shared
// afterwards. Texts that depend on data start empty and progress fills start at zero. Taps go from
// the buttons to methods of the component on the same root.
constexpr glm::vec2 kRowSize{1000.f, 262.f};
constexpr glm::vec2 kCellSize{116.f, 150.f};
constexpr glm::vec2 kRewardSize{196.f, 214.f};
constexpr float kCellSpacing = 10.f;

// The two reference parameters are fields of the row, so the call binds the labels as it creates
// them. The name also picks the labels' object names: "RewardActive" gives those ending in 2, any
// other name those ending in 1, which keeps the two areas' labels distinct within a row.
SceneObject& RewardArea(SceneObject& root, const std::string& name, engine::ui::Text*& title,
                        engine::ui::Text*& amount) {
    auto& panel = engine::ui::CreateImage(root, name, Palette::Card, kRewardSize, engine::ui::ImageShape::RoundedRect);
    panel.cornerRadius = 18.f;
    panel.raycastTarget = false;
    // Anchor and pivot are both the middle of the right edge, so the panel stays 14 inside the
    // row's right side whatever the row's width. In a row 1000 wide it covers 790 to 986.
    Place(panel.GetSceneObject(), {1.f, 0.5f}, {-14, 0}, kRewardSize, {1.f, 0.5f});
    SceneObject& p = panel.GetSceneObject();
    title = &Label(p, name == "RewardActive" ? "RewardTitleText2" : "RewardTitleText1", "", 26, {0, 72}, {200, 36});
    title->color = Palette::Muted;
    Picture(p, "BonusIcon", Icons::Coin(), {-52, 20}, {44, 44});
    amount = &LeftLabel(p, name == "RewardActive" ? "RewardText2" : "RewardText1", 40, {-22, 20}, {120, 50});
    amount->bold = true;
    amount->color = Palette::Accent;
    return p;
}
} // namespace

engine::TemplatePtr CollectionItemListItem::MakeTemplate() {
    static const engine::TemplatePtr tpl = engine::MakeTemplate("CollectionItemListItem", [](SceneObject& root) {
        Place(root, {0.f, 0.5f}, {0, 0}, kCellSize);
        auto& row = root.AddComponent<CollectionItemListItem>();
        // The listener keeps this plain pointer, which suits it because the button hangs under the
        // same root as the component it calls.
        auto* self = &row;
        // The cell's face is the spend button; a complete item's face no longer takes taps.
        auto& face = engine::ui::CreateImage(root, "BtnBuyTicketClicked", Palette::CardLight, kCellSize,
                                             engine::ui::ImageShape::RoundedRect);
        face.cornerRadius = 16.f;
        RectOf(face.GetSceneObject()).Stretch();
        auto& button = face.GetSceneObject().AddComponent<engine::ui::Button>();
        TapSound(button);
        // With white as the disabled tint, a cell whose button is switched off keeps its normal
        // look instead of fading.
        button.disabledColor = engine::Color::White();
        button.onClick.AddListener([self] { self->BtnBuyTicketClicked(); });
        row.BuyTicketButton = &button;

        // The item's picture twice: dimmed behind, in full colour up to its progress in front.
        row.ItemImageBackground =
            &Picture(root, "ItemImageBackground", nullptr, {0, 20}, {96, 96}, engine::Color::Hex(0x55607a, 0.55f));
        // Created after the dimmed copy, with the same place and size, so that it covers it
        // exactly. At a fill of 0.25 a quarter of the picture's height is in full colour and the
        // dimmed copy shows through the rest.
        auto& fill = Picture(root, "ItemImage", nullptr, {0, 20}, {96, 96});
        fill.type = engine::ui::ImageType::Filled;
        fill.fillMethod = engine::ui::FillMethod::Vertical;
        fill.fillAmount = 0.f;
        row.ItemImage = &fill;

        SceneObject& counter = engine::ui::CreateUIObject(root, "FragmentsObject");
        Place(counter, {0.5f, 0.f}, {0, 22}, {108, 34});
        auto& pill =
            engine::ui::CreateImage(counter, "Pill", Palette::Backdrop, {108, 34}, engine::ui::ImageShape::RoundedRect);
        pill.cornerRadius = 17.f;
        // The pill lies over the cell's face, which is the button; as a raycast target it would
        // swallow taps on the lower part of the cell.
        pill.raycastTarget = false;
        RectOf(pill.GetSceneObject()).Stretch();
        Picture(counter, "ShardIcon", Icons::Shard(), {-38, 0}, {20, 24});
        row.ItemFragments = &Label(counter, "ItemFragments", "", 22, {10, 0}, {84, 30});
        row.FragmentsObject = &counter;

        auto& plus = Label(root, "PlusBtn", "+", 34, {44, 54}, {30, 30});
        plus.color = Palette::Positive;
        row.PlusBtn = &plus.GetSceneObject();
    });
    return tpl;
}

engine::TemplatePtr CollectionListItem::MakeTemplate() {
    static const engine::TemplatePtr tpl = engine::MakeTemplate("CollectionListItem", [](SceneObject& root) {
        Place(root, {0.5f, 1.f}, {0, 0}, kRowSize, {0.5f, 1.f});
        auto& row = root.AddComponent<CollectionListItem>();
        auto* self = &row;
        auto& face = engine::ui::CreateImage(root, "Face", Palette::CardLight.WithAlpha(0.55f), kRowSize,
                                             engine::ui::ImageShape::RoundedRect);
        face.cornerRadius = 24.f;
        face.raycastTarget = false;
        RectOf(face.GetSceneObject()).Stretch();

        // Badges are stored from index 0, so level n is found at n - 1: level 1 is the front
        // badge, shown until the row is filled, and level 3 is the last.
        for (int level = 1; level <= 3; ++level)
            row.LevelIcons.push_back(CollectionPictures::LevelBadge(level));
        auto& badge = Picture(root, "LevelIcon", row.LevelIcons.front(), {0, 0}, {64, 64});
        Place(badge.GetSceneObject(), {0.f, 1.f}, {54, -44}, {64, 64});
        row.LevelIcon = &badge;
        row.GameName = &LeftLabel(root, "GameName", 30, {0, 0}, {360, 40});
        Place(row.GameName->GetSceneObject(), {0.f, 1.f}, {100, -30}, {360, 40}, {0.f, 0.5f});
        row.GameName->bold = true;
        auto& track = engine::ui::CreateImage(root, "LevelProgressTrack", Palette::Secondary, {360, 14},
                                              engine::ui::ImageShape::RoundedRect);
        track.cornerRadius = 7.f;
        track.raycastTarget = false;
        Place(track.GetSceneObject(), {0.f, 1.f}, {100, -62}, {360, 14}, {0.f, 0.5f});
        // The bar is a child of the track and stretches over it, so moving or resizing the track
        // is enough to carry the bar along. Progress changes only the fill amount, never the
        // width.
        auto& progress = engine::ui::CreateImage(track.GetSceneObject(), "LevelProgress", Palette::Positive, {360, 14},
                                                 engine::ui::ImageShape::RoundedRect);
        progress.cornerRadius = 7.f;
        progress.raycastTarget = false;
        progress.type = engine::ui::ImageType::Filled;
        progress.fillAmount = 0.f;
        RectOf(progress.GetSceneObject()).Stretch();
        row.LevelProgress = &progress;

        SceneObject& items = engine::ui::CreateUIObject(root, "Items");
        // Room for six cells and the five gaps between them: 6 * 116 + 5 * 10 = 746. Starting at
        // 22, the strip ends at 768 and leaves 22 before the reward area at 790. A wider cell or a
        // seventh one would run under the reward.
        const float width = 6 * kCellSize.x + 5 * kCellSpacing;
        Place(items, {0.f, 0.f}, {22, 20}, {width, kCellSize.y}, {0.f, 0.f});
        auto& strip = items.AddComponent<engine::ui::HorizontalLayoutGroup>();
        strip.spacing = kCellSpacing;
        // The strip sets the cells' positions along the row but leaves their height alone, so they
        // keep the 150 of kCellSize.
        strip.controlChildCrossSize = false;
        strip.childAlignment = engine::TextAnchor::MiddleLeft;
        row.ItemTemplate =
            engine::Instantiate(CollectionItemListItem::MakeTemplate(), &items, engine::Placement::KeepLocal)
                .GetComponent<CollectionItemListItem>();
        // The first collection's row explains the items in help mode; the cloud sits on the row, outside the strip's
        // layout.
        row.HelpClouds.push_back(&CollectionsHelp::AddRowCloud(root));

        // Both reward areas are built on the same spot. They must not be visible together, which
        // is why the claimable one is switched off below and the passive one is what a new row
        // shows.
        row.RewardPassive = &RewardArea(root, "RewardPassive", row.RewardTitleText1, row.RewardText1);
        SceneObject& active = RewardArea(root, "RewardActive", row.RewardTitleText2, row.RewardText2);
        // RewardArea gives both areas the same card colour; the claimable one is recoloured here
        // so that the two states differ at a glance.
        if (auto* look = active.GetComponent<engine::ui::Image>())
            look->color = engine::Color::Hex(0x2f5d46);
        auto& claim = ActionButton(active, "GetRewardBtnPressed", "", {0, -58}, {180, 64}, Palette::Positive);
        claim.onClick.AddListener([self] { self->GetRewardBtnPressed(); });
        row.RewardGet = ButtonLabel(claim);
        row.RewardActive = &active;
        active.SetActive(false);
        // The sizes and places set above are for the wide row. This callback arranges the parts
        // again for the orientation it is given, so a part added to the row may need a place in
        // PlaceCollectionRow too.
        OrientationLayout::AddTo(root, [&root](bool tall) { PlaceCollectionRow(root, tall); });
    });
    return tpl;
}

// Creates the window's parts in drawing order and binds them to the component, then registers the
// orientation callback last, when the parts it arranges exist.
CollectionsWindow& CollectionsWindow::Build(SceneObject& parent) {
    SceneObject& root = WindowRoot(parent, "CollectionsWindow", false);
    auto& window = root.AddComponent<CollectionsWindow>();
    window.TitleText = &Label(root, "TitleText", "", 30, {0, 0}, {800, 40});
    Place(window.TitleText->GetSceneObject(), {0.5f, 1.f}, {0, -212}, {800, 40});
    window.TitleText->color = Palette::Muted;

    auto& scroll = engine::ui::CreateScrollView(root, "Scroll", {kRowSize.x + 24.f, 400.f});
    auto& rect = RectOf(scroll.GetSceneObject());
    rect.anchorMin = {0.5f, 0.f};
    rect.anchorMax = {0.5f, 1.f};
    rect.pivot = {0.5f, 0.5f};
    // The anchors span the parent's full height, so a negative height means "parent minus this
    // much": 236 is kept free at the top and 120 at the bottom. In a parent 1080 high the list is
    // 724 high. The 400 passed at creation is thereby replaced.
    rect.sizeDelta = {kRowSize.x + 24.f, -(236.f + 120.f)};
    // The pivot is central, so unequal margins need a shift of half their difference, here -58.
    // Without it both margins would be 178 and the list would reach up under the title. Change the
    // two margins here and in the size together.
    rect.anchoredPosition = {0.f, (120.f - 236.f) / 2.f};
    // The view's own background becomes fully transparent, leaving just the rows visible.
    if (auto* look = scroll.GetSceneObject().GetComponent<engine::ui::Image>())
        look->color = Palette::Backdrop.WithAlpha(0.f);
    SceneObject& content = scroll.content->GetSceneObject();
    if (auto* column = content.GetComponent<engine::ui::VerticalLayoutGroup>())
        column->spacing = 14.f;
    window.Scroll = &scroll;
    // The row goes straight under the scroll's content, the object whose layout group stacks the
    // rows and whose children the orientation callback resizes.
    window.ItemTemplate =
        engine::Instantiate(CollectionListItem::MakeTemplate(), &content, engine::Placement::KeepLocal)
            .GetComponent<CollectionListItem>();

    auto* self = &window;
    auto& back =
        ActionButton(root, "OnBtnPlayClicked", Base::Localization::Get("back"), {0, 0}, {300, 72}, Palette::Secondary);
    Place(back.GetSceneObject(), {0.5f, 0.f}, {0, 60}, {300, 72});
    back.onClick.AddListener([self] { self->OnBtnPlayClicked(); });
    OrientationLayout::AddTo(root, [&root, &content](bool tall) {
        PlaceCollectionsWindow(root, tall);
        // The rows take their shape before the column arranges them in this same pass.
        for (int i = 0; i < content.ChildCount(); ++i)
            RectOf(content.GetChild(i)).sizeDelta = CollectionRowSize(tall);
    });
    return window;
}

} // namespace UI
