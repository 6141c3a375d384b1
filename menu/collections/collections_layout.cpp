#include "menu/collections/collections_layout.h"

#include "menu/player_panel_layout.h"
#include "ui_kit/widgets.h"

namespace UI {
namespace {
using Widgets::PlaceChild;
using Widgets::RectOf;
constexpr glm::vec2 kTopLeft{0.f, 1.f}, kLeftPivot{0.f, 0.5f};
constexpr glm::vec2 kRewardSize{196.f, 214.f};
// Six cells of 116 with gaps of 10, as the row template builds the strip.
constexpr glm::vec2 kStripSize{6 * 116.f + 5 * 10.f, 150.f};
} // namespace

glm::vec2 CollectionRowSize(bool tall) {
    return tall ? glm::vec2{680.f, 400.f} : glm::vec2{1000.f, 262.f};
}

void PlaceCollectionRow(engine::SceneObject& row, bool tall) {
    const glm::vec2 size = CollectionRowSize(tall);
    RectOf(row).sizeDelta = size;
    const float header = tall ? 300.f : 360.f;
    PlaceChild(row, "GameName", kTopLeft, {100, -30}, {header, 40}, kLeftPivot);
    PlaceChild(row, "LevelProgressTrack", kTopLeft, {100, -62}, {header, 14}, kLeftPivot);
    // Upright, the reward stands in the top right corner beside the header, and the strip (shrunk as a whole to
    // the row's width) runs along the bottom.
    const glm::vec2 rewardAnchor = tall ? glm::vec2{1.f, 1.f} : glm::vec2{1.f, 0.5f};
    const glm::vec2 rewardPivot = tall ? glm::vec2{1.f, 1.f} : glm::vec2{1.f, 0.5f};
    // Wide, the reward stands clear of the strip's sixth cell by a gap of its own.
    const glm::vec2 rewardAt = tall ? glm::vec2{-20.f, -20.f} : glm::vec2{-14.f, 0.f};
    PlaceChild(row, "RewardPassive", rewardAnchor, rewardAt, kRewardSize, rewardPivot);
    PlaceChild(row, "RewardActive", rewardAnchor, rewardAt, kRewardSize, rewardPivot);
    if (engine::SceneObject* items = row.Find("Items")) {
        const float scale = tall ? (size.x - 44.f) / kStripSize.x : 1.f;
        Widgets::Place(*items, {0.f, 0.f}, {22, 20}, kStripSize, {0.f, 0.f});
        RectOf(*items).Node().SetLocalScale({scale, scale, 1.f});
    }
}

void PlaceCollectionsWindow(engine::SceneObject& window, bool tall) {
    const float panel = PlayerPanelHeight(tall);
    const float width = CollectionRowSize(tall).x + 24.f;
    PlaceChild(window, "TitleText", {0.5f, 1.f}, {0, -(panel + 92.f)}, {tall ? 660.f : 800.f, 40});
    if (engine::SceneObject* scroll = window.Find("Scroll")) {
        auto& rect = RectOf(*scroll);
        const float top = panel + 116.f, bottom = 120.f;
        rect.sizeDelta = {width, -(top + bottom)};
        rect.anchoredPosition = {0.f, (bottom - top) / 2.f};
    }
}

} // namespace UI
