/*
 * Builds a mini-game's information card and runs it from opening to the start of the game. Show
 * keeps the caller's start callback, sets the stars and texts and then opens the window; the start
 * button hides it and runs that callback. Show relies on the label and star pointers that the
 * template builder stores in the window.
 */
#include "menu/game_info_window.h"

#include "core/extensions.h"
#include "core/localization.h"
#include "engine/ui/image.h"
#include "menu/ui_bind.h"
#include "menu/widgets.h"

namespace UI::Minigames {

void GameInfoWindow::Show(const std::shared_ptr<const Base::MiniGames::MiniGameDataContainer>& data, int level,
                          std::function<void()> onStartClickedAction) {
    _onStartClickedAction = std::move(onStartClickedAction);
    for (size_t i = 0; i < Stars.size(); ++i) {
        // Level 3 lights stars 0 to 2; zero or less lights none, and anything above the star count
        // lights all of them.
        if (Stars[i])
            Stars[i]->SetActive(static_cast<int>(i) < level);
    }
    // Without data the texts keep their previous values, but the window still opens.
    if (data) {
        Bind::SetText(TitleText, Base::Localization::Get(data->Name));
        Bind::SetText(DiscriptionText, Base::Localization::Get(data->Description));
    }
    BaseWindow::Show();
}

void GameInfoWindow::StartButtonPressed() {
    Hide();
    // Runs from a copy, so the callback may open this window again and replace the member while it
    // is still executing.
    auto action = _onStartClickedAction;
    Base::Extensions::SafeInvoke(action);
}

engine::TemplatePtr GameInfoWindow::MakeTemplate() {
    return engine::MakeTemplate("GameInfoWindow", [](engine::SceneObject& root) {
        using namespace Widgets;
        RectOf(root).Stretch();
        engine::ui::CreatePanel(root, "Backdrop", Palette::Shade);
        auto& window = root.AddComponent<GameInfoWindow>();
        auto& card = Card(root, "Card", {760, 560});
        engine::SceneObject& c = card.GetSceneObject();
        auto& icon =
            engine::ui::CreateImage(c, "GameIcon", Palette::Accent, {120, 120}, engine::ui::ImageShape::Ellipse);
        Place(icon.GetSceneObject(), {0.5f, 0.5f}, {0, 190}, {120, 120});
        window.GameIcon = &icon;
        window.TitleText = &Label(c, "TitleText", "", 42, {0, 95}, {700, 60});
        window.TitleText->bold = true;
        for (int i = 0; i < 5; ++i) {
            auto& star = engine::ui::CreateImage(c, "Star", Palette::Accent, {34, 34}, engine::ui::ImageShape::Ellipse);
            // Steps of 48 from -96 give -96, -48, 0, 48 and 96, a row centred on the card. Stars
            // are stored left to right, the order in which Show lights them.
            Place(star.GetSceneObject(), {0.5f, 0.5f}, {-96.f + 48.f * static_cast<float>(i), 45}, {34, 34});
            window.Stars.push_back(&star.GetSceneObject());
        }
        window.DiscriptionText = &Label(c, "DiscriptionText", "", 28, {0, -60}, {680, 150});
        window.DiscriptionText->color = Palette::Muted;
        auto* self = &window;
        ActionButton(c, "StartButtonPressed", Base::Localization::Get("start"), {0, -200}, {340, 84}, Palette::Positive)
            .onClick.AddListener([self] { self->StartButtonPressed(); });
        root.SetActive(false);
    });
}

} // namespace UI::Minigames
