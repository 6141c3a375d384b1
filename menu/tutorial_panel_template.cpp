// The tutorial panel's layout: the dim with a window cut around the hint's target, the message card beside the
// target with a pointer toward it, one full-width column on an upright phone.
#include "engine/render/unit_shapes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "menu/collections/collections_window.h"
#include "menu/game_rates/game_rates_window.h"
#include "menu/games/games_window.h"
#include "menu/main_menu_system.h"
#include "menu/tutorial_hint_layout.h"
#include "menu/tutorial_panel.h"
#include "ui_kit/orientation_layout.h"
#include "ui_kit/widgets.h"

namespace UI {
namespace {
using namespace Widgets;
using engine::SceneObject;

/// The first row of a shown list window that is in sight: what its hint is about.
engine::ui::RectTransform* FirstRow(const BaseListWindow* window) {
    if (!window || !window->IsShow())
        return nullptr;
    // A scrolled list may hold its first rows above the view: the first row wholly in sight, else the first seen.
    engine::ui::RectTransform* partly = nullptr;
    for (BaseListItem* item : window->Items()) {
        SceneObject& row = item->GetSceneObject();
        auto* rt = row.GetComponent<engine::ui::RectTransform>();
        if (!row.ActiveInHierarchy() || !rt || !rt->HasLayout())
            continue;
        const engine::ScreenRect whole = rt->ScreenBounds(), seen = TutorialHintLayout::VisiblePart(*rt);
        if (seen.Empty())
            continue;
        if (seen.x0 <= whole.x0 && seen.y0 <= whole.y0 && seen.x1 >= whole.x1 && seen.y1 >= whole.y1)
            return rt;
        if (!partly)
            partly = rt;
    }
    return partly;
}

/// A triangle filling its box, its point toward the target: up when the card is below it, and so on.
std::array<engine::SpritePtr, 4> PointerSprites() {
    using engine::shapes::Poly;
    const engine::Color c = Palette::Card;
    return {engine::MakeSprite("TutorialPointerUp", {Poly({{0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}}, c)}),
            engine::MakeSprite("TutorialPointerDown", {Poly({{0.f, 1.f}, {0.5f, 0.f}, {1.f, 1.f}}, c)}),
            engine::MakeSprite("TutorialPointerLeft", {Poly({{1.f, 0.f}, {1.f, 1.f}, {0.f, 0.5f}}, c)}),
            engine::MakeSprite("TutorialPointerRight", {Poly({{0.f, 0.f}, {1.f, 0.5f}, {0.f, 1.f}}, c)})};
}

/// The card's inside for the screen's shape: a wide card beside a row or a card, or the phone's full width.
void PlaceCard(SceneObject& card, TutorialHintLayout& layout, bool tall) {
    // Wide enough that the longest message (the registration help) keeps clear of the card's edges.
    layout.cardSize = tall ? glm::vec2{688.f, 300.f} : glm::vec2{660.f, 270.f};
    const glm::vec2 message{layout.cardSize.x - 56.f, layout.cardSize.y - 96.f};
    PlaceChild(card, "MessageText", {0.5f, 1.f}, {0.f, -16.f}, message, {0.5f, 1.f});
    PlaceChild(card, "ContinueText", {0.5f, 0.f}, {0.f, 14.f}, {message.x, 48.f}, {0.5f, 0.f});
}

} // namespace

TutorialPanel& TutorialPanel::Build(SceneObject& parent, const MainMenuSystem& menu) {
    SceneObject& root = WindowRoot(parent, "TutorialPanel", false);
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    auto& panel = root.AddComponent<TutorialPanel>();
    panel.opacityGroup = &group;
    panel.TargetOf = [&menu](int id) -> engine::ui::RectTransform* {
        switch (id) {
        case 0:
            return FirstRow(menu.GamesWindow);
        case 1:
            return FirstRow(menu.GameRatesWindow);
        case 2: {
            // The hint is about putting shards into items: it points at the first row's strip of items, which
            // leaves the hint room beside a row shown whole.
            engine::ui::RectTransform* row = FirstRow(menu.CollectionsWindow);
            SceneObject* items = row ? row->GetSceneObject().Find("Items") : nullptr;
            auto* strip = items ? items->GetComponent<engine::ui::RectTransform>() : nullptr;
            return strip ? strip : row;
        }
        default:
            return nullptr;
        }
    };

    SceneObject& hint = engine::ui::CreateUIObject(root, "Hint");
    auto& layout = TutorialHintLayout::AddTo(hint);
    // Taps anywhere but on the card land on nothing, as under any window's backdrop.
    engine::ui::CreatePanel(hint, "Backdrop", engine::Color::Hex(0x000000, 0.f));
    for (size_t i = 0; i < layout.shade.size(); ++i) {
        auto& band = engine::ui::CreateImage(hint, "Shade" + std::to_string(i), Palette::Shade);
        band.shape = engine::ui::ImageShape::Rect;
        band.raycastTarget = false;
        layout.shade[i] = &band.GetSceneObject();
    }
    auto& card = Card(hint, "TutorialPromptClickedPanel", layout.cardSize);
    SceneObject& c = card.GetSceneObject();
    auto& prompt = c.AddComponent<Tutorial::TutorialPromptClickedPanel>();
    prompt.MessageText = &Label(c, "MessageText", "", 30, {0, 34}, {544, 170});
    prompt.ContinueText = &Label(c, "ContinueText", "", 26, {0, -90}, {544, 48});
    prompt.ContinueText->color = Palette::Accent;
    auto& tap = c.AddComponent<engine::ui::Button>();
    TapSound(tap);
    auto* p = &prompt;
    tap.onClick.AddListener([p] { p->PromptClicked(); });
    auto& pointer = engine::ui::CreateImage(hint, "Pointer", engine::Color::White(), {44, 30});
    pointer.raycastTarget = false;
    layout.target = [&panel] { return panel.Target(); };
    layout.card = &c;
    layout.pointer = &pointer.GetSceneObject();
    layout.pointerSprites = PointerSprites();
    OrientationLayout::AddTo(root, [&c, &layout](bool tall) { PlaceCard(c, layout, tall); });
    panel.panel = &prompt;
    panel.hintLayout = &layout;
    return panel;
}

} // namespace UI
