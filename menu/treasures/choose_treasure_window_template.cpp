// Layout of the treasure window: a card with the player's shards and bonus over a row of three chests.
#include "base/localization.h"
#include "engine/render/unit_shapes.h"
#include "engine/ui/layout_group.h"
#include "menu/treasures/choose_treasure_list_item.h"
#include "menu/treasures/choose_treasure_window.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/widgets.h"

namespace Base::Treasures {
namespace {
using namespace ::UI::Widgets;
using engine::SceneObject;

// Used for the row, its face and the width of the strip below, so the three stay in step when it
// changes.
constexpr glm::vec2 kChestSize{220.f, 240.f};

// Built on the first call and shared by every chest after that. The shapes use fractions of the
// picture's box: the two brown boxes overlap from 0.58 to 0.6, and the yellow band from 0.55 to
// 0.62 spans that seam.
engine::SpritePtr Chest() {
    using engine::Color;
    using engine::ShapeKind;
    static const engine::SpritePtr chest = engine::MakeSprite(
        "ui/chest",
        {engine::shapes::Box(ShapeKind::RoundedRect, {0.1f, 0.15f}, {0.9f, 0.6f}, Color::Hex(0x8b5a2b), 0.1f),
         engine::shapes::Box(ShapeKind::RoundedRect, {0.1f, 0.58f}, {0.9f, 0.85f}, Color::Hex(0xa86b32), 0.3f),
         engine::shapes::Box(ShapeKind::Rect, {0.1f, 0.55f}, {0.9f, 0.62f}, Color::Hex(0xf2b632)),
         engine::shapes::Box(ShapeKind::RoundedRect, {0.43f, 0.45f}, {0.57f, 0.65f}, Color::Hex(0xf2b632), 0.2f)});
    return chest;
}
} // namespace

engine::TemplatePtr ChooseTreasureListItem::MakeTemplate() {
    // The static pointer means the template is made once, and later calls return the same one.
    static const engine::TemplatePtr tpl = engine::MakeTemplate("ChooseTreasureListItem", [](SceneObject& root) {
        Place(root, {0.f, 0.5f}, {0, 0}, kChestSize);
        auto& row = root.AddComponent<ChooseTreasureListItem>();
        auto& face =
            engine::ui::CreateImage(root, "Face", Palette::CardLight, kChestSize, engine::ui::ImageShape::RoundedRect);
        face.cornerRadius = 20.f;
        // The face is decoration and takes no pointer hits; the buy button is the part of the row
        // meant to be pressed.
        face.raycastTarget = false;
        RectOf(face.GetSceneObject()).Stretch();
        Picture(root, "ChestImage", Chest(), {0, 40}, {140, 140});
        auto* self = &row;
        // The label is looked up when this builder runs, and nothing here looks it up again
        // afterwards.
        ActionButton(root, "BtnBuyPressed", Localization::Get("buy"), {0, -80}, {170, 56}).onClick.AddListener([self] {
            self->BtnBuyPressed();
        });
    });
    return tpl;
}

engine::TemplatePtr ChooseTreasureWindow::MakeTemplate() {
    static const engine::TemplatePtr tpl = engine::MakeTemplate("ChooseTreasureWindow", [](SceneObject& root) {
        RectOf(root).Stretch();
        engine::ui::CreatePanel(root, "Backdrop", Palette::Shade);
        auto& window = root.AddComponent<ChooseTreasureWindow>();
        auto& card = Card(root, "Card", {800, 520});
        FitCard(root, card);
        SceneObject& c = card.GetSceneObject();
        Picture(c, "ShardIcon", ::UI::Icons::Shard(), {-300, 210}, {34, 40});
        // The window keeps plain pointers to labels that live in its own tree. This function only
        // creates and places them; it gives them no amounts.
        window.FragmentsText = &LeftLabel(c, "FragmentsText", 32, {-270, 210}, {200, 44});
        Picture(c, "BonusIcon", ::UI::Icons::Coin(), {120, 210}, {40, 40});
        window.BonusesText = &LeftLabel(c, "BonusesText", 32, {150, 210}, {200, 44});
        window.CanSpendAmounText = &Label(c, "CanSpendAmounText", "", 26, {0, 150}, {700, 40});
        window.CanSpendAmounText->color = Palette::Muted;
        window.ItemFragmentsText = &Label(c, "ItemFragmentsText", "", 26, {0, -165}, {700, 40});
        window.ItemFragmentsText->color = Palette::Muted;
        SceneObject& list = engine::ui::CreateUIObject(c, "Treasures");
        // Wide enough for three chests and the two gaps between them: 3 * 220 + 2 * 24 = 708,
        // which fits the card's 800. The 24 must match the strip's spacing, and a fourth chest
        // would need 952.
        Place(list, {0.5f, 0.5f}, {0, -20}, {3 * kChestSize.x + 2 * 24.f, kChestSize.y});
        auto& strip = list.AddComponent<engine::ui::HorizontalLayoutGroup>();
        strip.spacing = 24.f;
        // The strip leaves the chests' height alone, so they keep the one set by their own
        // template.
        strip.controlChildCrossSize = false;
        strip.childAlignment = engine::TextAnchor::MiddleCenter;
        // The item template is a real instance parented to the strip, so the strip has to exist
        // first. The window holds the row component, not the scene object.
        window.ItemTemplate =
            engine::Instantiate(ChooseTreasureListItem::MakeTemplate(), &list, engine::Placement::KeepLocal)
                .GetComponent<ChooseTreasureListItem>();
        auto* self = &window;
        ActionButton(c, "Hide", Localization::Get("back"), {0, -222}, {240, 56}, Palette::Secondary)
            .onClick.AddListener([self] { self->Hide(); });
        // The window starts inactive, so building it puts nothing on screen until it is shown.
        root.SetActive(false);
    });
    return tpl;
}

} // namespace Base::Treasures
