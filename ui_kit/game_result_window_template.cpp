// Layouts of the win and lose windows: a spinning light behind a card with the prizes, the player's level and
// experience, and the continue button. The lose window carries no bonus line.
#include "base/localization.h"
#include "engine/ui/image.h"
#include "ui_kit/card_grid.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/game_result_window.h"
#include "ui_kit/result_reveal.h"
#include "ui_kit/widgets.h"

namespace Base::UI {
namespace {
using namespace ::UI::Widgets;
using engine::SceneObject;

// One prize line: an icon and its figure, centred on the card.
engine::ui::Text& PrizeLine(SceneObject& card, const std::string& textName, engine::SpritePtr icon, float y) {
    Picture(card, textName + "Icon", std::move(icon), {-70, y}, {46, 46});
    auto& text = Label(card, textName, "0", 40, {0, y}, {220, 54}, engine::TextAnchor::MiddleLeft);
    Place(text.GetSceneObject(), {0.5f, 0.5f}, {-30, y}, {220, 54}, {0.f, 0.5f});
    text.bold = true;
    return text;
}

void BuildResultWindow(SceneObject& root, bool win) {
    RectOf(root).Stretch();
    engine::ui::CreatePanel(root, "Backdrop", Palette::Shade);
    auto& window = root.AddComponent<GameResultWindow>();

    // The lose card has one prize line fewer: it is shorter by that line, so no hole opens above the level row.
    const float lift = win ? 0.f : 31.f;
    const glm::vec2 cardSize{760.f, 620.f - 2.f * lift};
    // The card holds the light first, so the light shines out from behind the card's face.
    SceneObject& c = engine::ui::CreateUIObject(root, "Card");
    Place(c, {0.5f, 0.5f}, {0, 0}, cardSize);
    // The scene's canvas is wide: on an upright phone the card grows to use the width.
    auto& fit = root.AddComponent<::UI::CardGrid>();
    fit.cardSize = cardSize;
    fit.insets = {40.f, 40.f, 40.f, 40.f};
    fit.maxScale = 1.6f;
    fit.Adopt(c);
    auto& light = Picture(c, "BackgroundLight", ::UI::Icons::Rays(), {0, 60}, {1100, 1100},
                          win ? Palette::Accent : engine::Color::Hex(0x8fb4ff));
    window.BackgroundLight = &light.GetSceneObject();
    auto& face = engine::ui::CreateImage(c, "Face", Palette::Card, cardSize, engine::ui::ImageShape::RoundedRect);
    face.cornerRadius = 24.f;
    RectOf(face.GetSceneObject()).Stretch();

    auto& title = Label(c, win ? "WinTitle" : "LoseTitle", Localization::Get(win ? "win_title" : "lose_title"), 46,
                        {0, 250 - lift}, {700, 64});
    title.bold = true;
    title.display = true;
    title.color = win ? Palette::Accent : Palette::Text;
    window.TitleText = &title;
    window.RewardText = &Label(c, "RewardText", "", 30, {0, 192 - lift}, {700, 44});
    window.RewardText->color = Palette::Muted;

    float y = 125.f - lift;
    if (win) {
        window.BonusText = &PrizeLine(c, "BonusText", ::UI::Icons::Coin(), y);
        y -= 62.f;
    }
    window.FragmentsText = &PrizeLine(c, "FragmentsText", ::UI::Icons::Shard(), y);
    y -= 62.f;
    window.RankText = &PrizeLine(c, "RankText", ::UI::Icons::Star(), y);
    y -= 58.f;
    window.ExperienceText = &Label(c, "ExperienceText", "", 32, {0, y}, {500, 46});
    window.ExperienceText->color = Palette::Positive;

    // The player's level and experience, as they stood before this game.
    auto& badge = engine::ui::CreateImage(c, "LevelBadge", Palette::Accent, {72, 72}, engine::ui::ImageShape::Ellipse);
    badge.raycastTarget = false;
    const float row = -150.f + lift;
    Place(badge.GetSceneObject(), {0.5f, 0.5f}, {-190, row}, {72, 72});
    window.PlayerLevelText = &Label(badge.GetSceneObject(), "PlayerLevelText", "", 32, {0, 0}, {72, 72});
    window.PlayerLevelText->bold = true;
    window.PlayerLevelText->color = Palette::Backdrop;
    auto& track = engine::ui::CreateImage(c, "ExperienceTrack", Palette::Secondary, {300, 20},
                                          engine::ui::ImageShape::RoundedRect);
    track.cornerRadius = 10.f;
    track.raycastTarget = false;
    Place(track.GetSceneObject(), {0.5f, 0.5f}, {20, row}, {300, 20});
    auto& fill = engine::ui::CreateImage(track.GetSceneObject(), "PlayerExperienceImage", Palette::Positive, {300, 20},
                                         engine::ui::ImageShape::RoundedRect);
    fill.cornerRadius = 10.f;
    fill.raycastTarget = false;
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    fill.fillAmount = 0.f;
    RectOf(fill.GetSceneObject()).Stretch();
    window.PlayerExperienceImage = &fill;
    auto& levelUp = Label(c, "LevelUpText", Localization::Get("level_up"), 24, {20, row + 30}, {300, 32});
    levelUp.bold = true;
    levelUp.color = Palette::Accent;
    levelUp.GetSceneObject().SetActive(false);
    window.LevelUpText = &levelUp.GetSceneObject();

    auto* self = &window;
    auto& next = ActionButton(c, "OnContinueClicked", "", {0, -245 + lift}, {380, 80}, Palette::Positive);
    next.onClick.AddListener([self] { self->OnContinueClicked(); });
    window.ContinueText = ButtonLabel(next);

    // The prizes count up and the bar runs while this marker is up; a tap anywhere ends both at once.
    auto& reveal = root.AddComponent<::UI::ResultReveal>();
    reveal.marker = &engine::ui::CreateUIObject(root, "RewardCounting");
    reveal.marker->SetActive(false);
    root.SetActive(false);
}
} // namespace

engine::TemplatePtr GameResultWindow::WinTemplate() {
    static const engine::TemplatePtr tpl =
        engine::MakeTemplate("GameResultWindow", [](SceneObject& root) { BuildResultWindow(root, true); });
    return tpl;
}

engine::TemplatePtr GameResultWindow::LoseTemplate() {
    static const engine::TemplatePtr tpl =
        engine::MakeTemplate("GameResultWindow", [](SceneObject& root) { BuildResultWindow(root, false); });
    return tpl;
}

} // namespace Base::UI
