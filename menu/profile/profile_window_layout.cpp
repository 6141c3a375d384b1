/*
 * Arranges the finished profile card for a wide or an upright screen. PlaceProfileCard sizes the
 * card, then works from its centre: the player block, the three figures through PlaceFigure, the
 * divider and the leaderboard. Children are found by name, so the names here must match those
 * given when the card is built. Upright positions are mostly measured down from the card's top
 * edge, wide ones are fixed offsets.
 */
#include "menu/profile/profile_window_layout.h"

#include "ui_kit/widgets.h"

namespace Base::UI {
namespace {
using ::UI::Widgets::PlaceChild;
constexpr glm::vec2 kMid{0.5f, 0.5f}, kLeftPivot{0.f, 0.5f};
// The leaderboard's width: a row and the scroll bar.
constexpr float kBoardWidth = 576.f;

// Child names of one figure's label and value; the icon's name is derived from the value's.
struct Figure {
    const char* title;
    const char* value;
};
// The order is the order on the card from top to bottom. The loop in PlaceProfileCard counts to
// three, so a new entry needs that count changed too.
constexpr Figure kFigures[] = {
    {"PointsTitleText", "PointsText"}, {"ShardsTitleText", "FragmentsText"}, {"BonusesTitleText", "BonusesText"}};

void PlaceFigure(engine::SceneObject& card, const Figure& f, glm::vec2 at, bool tall) {
    // Gives "PointsTextIcon" for "PointsText", the same suffix the template adds when it creates
    // the picture.
    const std::string icon = std::string(f.value) + "Icon";
    if (tall) {
        // One line a figure: the icon, its name, and the figure at the right.
        PlaceChild(card, icon.c_str(), kMid, at, {40, 40});
        PlaceChild(card, f.title, kMid, at + glm::vec2{35.f, 0.f}, {300, 40}, kLeftPivot);
        PlaceChild(card, f.value, kMid, at + glm::vec2{370.f, 0.f}, {200, 44}, kLeftPivot);
        return;
    }
    PlaceChild(card, icon.c_str(), kMid, at + glm::vec2{-70.f, -6.f}, {40, 40});
    PlaceChild(card, f.title, kMid, at + glm::vec2{-40.f, 16.f}, {180, 28}, kLeftPivot);
    PlaceChild(card, f.value, kMid, at + glm::vec2{-40.f, -16.f}, {180, 40}, kLeftPivot);
}
} // namespace

glm::vec2 ProfileCardSize(bool tall) {
    return tall ? glm::vec2{680.f, 1140.f} : glm::vec2{1040.f, 620.f};
}

// With the centre as origin, top is half the height: 570 upright and 310 wide.
void PlaceProfileCard(engine::SceneObject& card, bool tall) {
    const glm::vec2 size = ProfileCardSize(tall);
    ::UI::Widgets::RectOf(card).sizeDelta = size;
    const float top = 0.5f * size.y;
    // The player: badge, name and experience; on the left of a wide card, across the top of a tall one.
    const glm::vec2 player = tall ? glm::vec2{-260.f, top - 80.f} : glm::vec2{-450.f, 228.f};
    const float barWidth = tall ? 440.f : 280.f;
    PlaceChild(card, "LevelBadge", kMid, player, {96, 96});
    PlaceChild(card, "PlayerNameText", kMid, player + glm::vec2{62.f, 20.f}, {barWidth + 50.f, 50}, kLeftPivot);
    PlaceChild(card, "PlayerExperienceTrack", kMid, player + glm::vec2{62.f, -23.f}, {barWidth, 18}, kLeftPivot);
    // The figures step down by 60 upright (390, 330, 270) and by 90 wide (100, 10, -80).
    for (int i = 0; i < 3; ++i) {
        const float step = static_cast<float>(i);
        const glm::vec2 at =
            tall ? glm::vec2{-280.f, top - 180.f - 60.f * step} : glm::vec2{-360.f, 100.f - 90.f * step};
        PlaceFigure(card, kFigures[i], at, tall);
    }
    PlaceChild(card, "InDevelopTitleText", kMid, tall ? glm::vec2{0.f, top - 375.f} : glm::vec2{-300.f, -170.f},
               tall ? glm::vec2{600.f, 50.f} : glm::vec2{400.f, 70.f});
    // The same line object lies flat between the figures and the leaderboard when upright, and
    // stands between the two halves when wide.
    PlaceChild(card, "Divider", kMid, tall ? glm::vec2{0.f, top - 415.f} : glm::vec2{-90.f, 0.f},
               tall ? glm::vec2{size.x - 80.f, 2.f} : glm::vec2{2.f, size.y - 80.f});

    // The leaderboard: title, column heads, the rows, and the back button under them.
    const glm::vec2 board = tall ? glm::vec2{0.f, top - 460.f} : glm::vec2{200.f, 262.f};
    PlaceChild(card, "LeadersTitleText", kMid, board, {kBoardWidth - 16.f, 44});
    PlaceChild(card, "WinsTitleText", kMid, board + glm::vec2{kWinsX, -40.f}, {110, 30});
    PlaceChild(card, "PointsTitle2Text", kMid, board + glm::vec2{kPointsX, -40.f}, {110, 30});
    const float listTop = board.y - 62.f;
    // Upright, the list fills the space down to 130 above the card's bottom: listTop is 110 - 62 =
    // 48, so the height is 48 + 570 - 130 = 488 and the lower edge is at -440. The back button's
    // top edge is at -467.
    const float listHeight = tall ? listTop + top - 130.f : 400.f;
    PlaceChild(card, "Leaderboards", kMid, {board.x, tall ? listTop - 0.5f * listHeight : 0.f},
               {kBoardWidth, listHeight});
    PlaceChild(card, "Hide", kMid, {board.x, tall ? -top + 65.f : -250.f},
               tall ? glm::vec2{300, 76} : glm::vec2{260, 72});
}

} // namespace Base::UI
