#include "menu/game_rates/game_rates_layout.h"

#include "ui_kit/widgets.h"

namespace UI::GameRates {
namespace {
using Widgets::PlaceChild;
constexpr glm::vec2 kMid{0.5f, 0.5f}, kLeftPivot{0.f, 0.5f};
constexpr float kRowGap = 8.f;
constexpr int kRows = 4;
} // namespace

glm::vec2 RateRowSize(bool tall) {
    return tall ? glm::vec2{640.f, 160.f} : glm::vec2{960.f, 78.f};
}

glm::vec2 RatesCardSize(bool tall) {
    return tall ? glm::vec2{680.f, 940.f} : glm::vec2{1040.f, 580.f};
}

void PlaceRateRow(engine::SceneObject& row, bool tall) {
    Widgets::RectOf(row).sizeDelta = RateRowSize(tall);
    // Upright: the rate with its stars and its cost on the first line, the prizes below them, then the held
    // tickets and the button. Wide: the prizes run under the cost and the held tickets, left of the button.
    const float up = tall ? 40.f : 0.f, down = tall ? -48.f : 0.f;
    const float badges = tall ? down : 12.f;
    const float left = tall ? -270.f : -435.f;
    PlaceChild(row, "IconImage", kMid, {left, up}, {62, 62});
    PlaceChild(row, "RateText", kMid, {left + 45.f, up + 14.f}, {200, 34}, kLeftPivot);
    PlaceChild(row, "LockedText", kMid, {left + 45.f, up + 14.f}, {200, 34}, kLeftPivot);
    PlaceChild(row, "Stars", kMid, {left + 105.f, up - 17.f}, {120, 26});
    PlaceChild(row, "CostObject", kMid, {tall ? 160.f : -80.f, tall ? up : badges}, {220, 60});
    PlaceChild(row, "PrizeText", kMid, {tall ? -300.f : -250.f, tall ? -4.f : -24.f}, {tall ? 600.f : 490.f, 26},
               kLeftPivot);
    PlaceChild(row, "CountObject", kMid, {tall ? -220.f : 120.f, badges}, {88, 48});
    PlaceChild(row, "PauseIcon", kMid, {tall ? -120.f : 215.f, badges}, {46, 46});
    const glm::vec2 button = tall ? glm::vec2{240.f, 64.f} : glm::vec2{210.f, 58.f};
    const glm::vec2 at{tall ? 185.f : 360.f, down};
    PlaceChild(row, "BuyBtn", kMid, at, button);
    PlaceChild(row, "PlayBtn", kMid, at, button);
    PlaceChild(row, "LockedIcon", kMid, at, {46, 46});
    if (engine::SceneObject* panel = row.Find("LockedPanel"))
        PlaceChild(*panel, "LockedPanelText", kMid, {0, 0}, RateRowSize(tall) - glm::vec2{60.f, 8.f});
}

void PlaceRatesCard(engine::SceneObject& card, bool tall) {
    const glm::vec2 size = RatesCardSize(tall);
    Widgets::RectOf(card).sizeDelta = size;
    const float top = 0.5f * size.y;
    const float left = -0.5f * size.x + 80.f;
    PlaceChild(card, "IconImage", kMid, {left, top - 70.f}, {100, 100});
    PlaceChild(card, "TitleText", kMid, {left + 65.f, top - 52.f}, {tall ? 480.f : 560.f, 50}, kLeftPivot);
    PlaceChild(card, "Stars", kMid, {left + 135.f, top - 96.f}, {140, 32});
    // Upright, the title takes the header's width and the balance sits on the stars' line, right of them, with
    // room for a six-figure balance on one line.
    const float bonusX = 0.5f * size.x - 220.f;
    const float bonusY = top - (tall ? 100.f : 62.f);
    PlaceChild(card, "BonusIcon", kMid, {bonusX, bonusY}, {44, 44});
    PlaceChild(card, "BonusesText", kMid, {bonusX + 32.f, bonusY}, {170.f, 44}, kLeftPivot);
    PlaceChild(card, "Title2Text", kMid, {0, top - 145.f}, {size.x - 140.f, 40});
    const glm::vec2 row = RateRowSize(tall);
    PlaceChild(card, "RatesList", {0.5f, 1.f}, {0, -172}, {row.x, kRows * row.y + (kRows - 1) * kRowGap}, {0.5f, 1.f});
    PlaceChild(card, "Hide", kMid, {0, -top + (tall ? 56.f : 36.f)}, {tall ? 280.f : 240.f, tall ? 68.f : 56.f});
}

} // namespace UI::GameRates
