/*
 * Positions the player panel's existing children by name, either in one bar or in two rows. The
 * root's height is set first, and each child then gets an absolute place, so no placement depends
 * on an earlier one.
 */
#include "menu/player_panel_layout.h"

#include "ui_kit/widgets.h"

namespace UI {
using Widgets::PlaceChild;

float PlayerPanelHeight(bool tall) {
    return tall ? 200.f : 120.f;
}

void PlacePlayerPanel(engine::SceneObject& root, bool tall) {
    // Only the height changes here; the width stays as the root has it. At 200 high, the badge
    // spans 10 to 94 above the centre, within the 100 available.
    Widgets::RectOf(root).sizeDelta.y = PlayerPanelHeight(tall);
    const glm::vec2 left{0.f, 0.5f}, right{1.f, 0.5f}, mid{0.5f, 0.5f}, leftPivot{0.f, 0.5f};
    // Upright, the player's row sits on top and the balances get a row of their own below it.
    const float top = tall ? 48.f : 0.f, bottom = tall ? -50.f : 0.f;
    PlaceChild(root, "LevelBadge", left, {70, top + 4}, {84, 84});
    // On a 720 wide panel the name runs from 130 to 430, and the profile button starts at 720 -
    // 230 - 38 = 452. The wide bar's 360 would run under that button.
    const float nameWidth = tall ? 300.f : 360.f;
    PlaceChild(root, "NameText", left, {130, top + 22}, {nameWidth, 44}, leftPivot);
    PlaceChild(root, "ExperienceTrack", left, {130, top - 22}, {tall ? 290.f : 300.f, 18}, leftPivot);
    if (tall) {
        PlaceChild(root, "BonusIcon", left, {50, bottom}, {44, 44});
        PlaceChild(root, "BonusText", left, {84, bottom}, {220, 50}, leftPivot);
        PlaceChild(root, "ShardIcon", mid, {40, bottom}, {38, 44});
        PlaceChild(root, "FragmentsText", mid, {74, bottom}, {220, 50}, leftPivot);
    } else {
        PlaceChild(root, "BonusIcon", mid, {-130, 0}, {40, 40});
        PlaceChild(root, "BonusText", mid, {-100, 0}, {170, 50}, leftPivot);
        PlaceChild(root, "ShardIcon", mid, {100, 0}, {34, 40});
        PlaceChild(root, "FragmentsText", mid, {130, 0}, {150, 50}, leftPivot);
    }
    PlaceChild(root, "BtnProfileClicked", right, {-230, top}, {76, 76});
    PlaceChild(root, "BtnHelpClicked", right, {-140, top}, {76, 76});
    PlaceChild(root, "BtnSettingsClicked", right, {-50, top}, {76, 76});
}

} // namespace UI
