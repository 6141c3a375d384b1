// GameInfoWindow: the start card of a mini-game scene, and its layout (built for the scene's own canvas).
#include "ui_kit/game_info_window.h"

#include "base/extensions.h"
#include "base/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_kit/card_grid.h"
#include "ui_kit/game_icons.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/widgets.h"

namespace UI::Minigames {

void GameInfoWindow::Show(const std::shared_ptr<const Base::MiniGames::MiniGameDataContainer>& data, int level,
                          std::function<void()> onStartClickedAction) {
    using Base::Localization;
    _onStartClickedAction = std::move(onStartClickedAction);
    for (size_t i = 0; i < Stars.size(); ++i) {
        if (Stars[i])
            Stars[i]->SetActive(static_cast<int>(i) < level);
    }
    Bind::SetText(TitleText, data ? Localization::Get(data->Name) : std::string());
    Bind::SetText(DiscriptionText, data ? Localization::Get(data->Description) : std::string());
    Icons::SetIcon(GameIcon, data ? data->Icon : std::string());
    BaseWindow::Show();
}

void GameInfoWindow::StartButtonPressed() {
    // Hidden first, so a start action that shows another window finds this one out of the way; run from a copy,
    // so an action that shows this window again with a new action does not replace itself while it runs.
    Hide();
    auto action = _onStartClickedAction;
    Base::Extensions::SafeInvoke(action);
}

engine::TemplatePtr GameInfoWindow::MakeTemplate() {
    return engine::MakeTemplate("GameInfoWindow", [](engine::SceneObject& root) {
        using namespace Widgets;
        RectOf(root).Stretch();
        engine::ui::CreatePanel(root, "Backdrop", Palette::Shade);
        auto& window = root.AddComponent<GameInfoWindow>();
        auto& card = Card(root, "Card", {780, 600});
        engine::SceneObject& c = card.GetSceneObject();
        // The scene's canvas is wide: on an upright phone the card grows to use the width.
        auto& fit = root.AddComponent<CardGrid>();
        fit.cardSize = {780, 600};
        fit.insets = {40.f, 40.f, 40.f, 40.f};
        fit.maxScale = 1.6f;
        fit.Adopt(c);

        auto& icon = engine::ui::CreateImage(c, "GameIcon", engine::Color::White(), {170, 170});
        icon.raycastTarget = false;
        Place(icon.GetSceneObject(), {0.5f, 0.5f}, {0, 180}, {170, 170});
        window.GameIcon = &icon;
        window.TitleText = &Label(c, "TitleText", "", 44, {0, 60}, {720, 60});
        window.TitleText->bold = true;
        window.TitleText->display = true;
        engine::SceneObject& stars = engine::ui::CreateUIObject(c, "Stars");
        Place(stars, {0.5f, 0.5f}, {0, 10}, {200, 40});
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 at{-66.f + 44.f * static_cast<float>(i), 0.f};
            for (bool on : {false, true}) {
                auto& star = engine::ui::CreateImage(stars, (on ? "Star" : "StarSlot") + std::to_string(i + 1),
                                                     on ? Palette::Accent : engine::Color::Hex(0x3a4560), {38, 38});
                star.sprite = Icons::Star();
                star.raycastTarget = false;
                Place(star.GetSceneObject(), {0.5f, 0.5f}, at, {38, 38});
                if (on)
                    window.Stars.push_back(&star.GetSceneObject());
            }
        }
        window.DiscriptionText = &Label(c, "DiscriptionText", "", 27, {0, -105}, {700, 170});
        window.DiscriptionText->color = Palette::Muted;
        window.DiscriptionText->bestFit = true;
        window.DiscriptionText->minFontSize = 18.f;
        auto* self = &window;
        ActionButton(c, "StartButtonPressed", Base::Localization::Get("start"), {0, -240}, {340, 80}, Palette::Positive)
            .onClick.AddListener([self] { self->StartButtonPressed(); });
        root.SetActive(false);
    });
}

} // namespace UI::Minigames
