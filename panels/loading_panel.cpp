/*
 * Builds the loading screen and runs the routine that moves its bar. BuildScene creates the
 * widgets and links the fill image to the panel; Start then launches a single routine, which
 * follows the load operation frame by frame until it is done.
 */
#include "panels/loading_panel.h"

#include <fmt/format.h>

#include "base/localization.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_factory.h"

namespace Base {

void LoadingPanel::Start() {
    StartRoutine(LoadLevel(SceneName.empty() ? "Start" : SceneName));
}

// Takes the name by value, so the routine owns its copy while it is suspended between frames.
engine::Routine LoadingPanel::LoadLevel(std::string sceneName) {
    co_await engine::NextFrame{};
    std::shared_ptr<engine::AsyncOperation> op = GetWorld().Scenes().LoadSceneAsync(sceneName);
    // Set before the first wait, so the new scene cannot take over before the bar has caught up.
    op->allowSceneActivation = false;
    engine::Log::Info(fmt::format("Pro :{}", op->progress));
    while (true) {
        if (op->IsDone())
            co_return;
        // The handle is looked up again each frame, and a missing image only leaves the bar still;
        // the load goes on.
        if (engine::ui::Image* image = ProgressImage.Get())
            image->fillAmount = op->progress;
        // A held load stops at 0.9, so waiting for 1 here would never end.
        if (op->progress >= 0.9f)
            op->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

void LoadingPanel::BuildScene(engine::Scene& scene) {
    using namespace engine::ui;
    const Theme& th = DefaultTheme();
    engine::SceneObject& canvas = CreateCanvas(scene.GetWorld(), "Canvas", 0, &scene);
    CreatePanel(canvas, "Background", engine::Color::Hex(0x1d2433));
    engine::SceneObject& root = CreateUIObject(canvas, "LoadingPanel");
    root.GetComponent<RectTransform>()->Stretch();
    LoadingPanel& panel = root.AddComponent<LoadingPanel>();

    Text& title = CreateText(root, "Title", "Bonus Arcade", 72, engine::TextAnchor::MiddleCenter, {1000, 110});
    title.bold = true;
    title.display = true;
    title.GetComponent<RectTransform>()->anchoredPosition = {0, 90};
    Text& label =
        CreateText(root, "LoadingText", Localization::Get("loading"), 34, engine::TextAnchor::MiddleCenter, {600, 50});
    label.color = th.mutedText;
    label.GetComponent<RectTransform>()->anchoredPosition = {0, -10};

    Image& track = CreateImage(root, "ProgressBar", th.track, {640, 26}, ImageShape::RoundedRect);
    track.cornerRadius = 13;
    track.GetComponent<RectTransform>()->anchoredPosition = {0, -80};
    Image& fill = CreateImage(track.GetSceneObject(), "ProgressImage", th.accent, {640, 26}, ImageShape::RoundedRect);
    fill.cornerRadius = 13;
    fill.GetComponent<RectTransform>()->Stretch();
    // Filled mode makes fillAmount decide how much of the stretched image is drawn, from nothing
    // at 0 to the full track at 1.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.f;
    panel.ProgressImage = fill.HandleAs<Image>();
}

} // namespace Base
