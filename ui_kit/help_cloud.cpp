/*
 * Builds a help bubble and runs it from hidden to shown and back. Build leaves it inactive and
 * transparent, with the raw keys as its texts; the first activation replaces them with localised
 * ones and hands the cloud to the register action. Show and Hide share one tween, and each kills
 * the running fade before starting its own, so two fades do not fight over the opacity.
 */
#include "ui_kit/help_cloud.h"

#include "base/extensions.h"
#include "base/localization.h"
#include "engine/core/guard.h"
#include "engine/ui/canvas.h"
#include "ui_kit/opacity_fade.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/widgets.h"

namespace UI {

void HelpCloud::Activate() {
    if (engine::Expected(_activated))
        return;
    // Set before the register action runs, so an action that calls Activate again returns at once
    // instead of registering twice.
    _activated = true;
    if (Title)
        Bind::SetText(Title, Base::Localization::Get(TitleKey));
    if (Description)
        Bind::SetText(Description, Base::Localization::Get(DescriptionKey));
    Base::Extensions::SafeInvoke(RegisterAction, *this);
}

float HelpCloud::Opacity() const {
    return OpacityFade::Alpha(OpacityGroup);
}

void HelpCloud::Show(float time) {
    _tweener.Kill();
    Activate();
    GetSceneObject().SetActive(true);
    _tweener = OpacityFade::Run(*this, OpacityGroup, 0.f, 1.f, time);
}

void HelpCloud::Hide(float time) {
    _tweener.Kill();
    // The fade may outlast the cloud, so its end callback holds a handle and does nothing once the
    // cloud is gone.
    auto self = HandleAs<HelpCloud>();
    // Starting from the current opacity avoids a jump: a cloud hidden while at 0.4 fades from 0.4,
    // not from 1.
    _tweener = OpacityFade::Run(*this, OpacityGroup, Opacity(), 0.f, time, [self] {
        if (auto* c = self.Get())
            c->GetSceneObject().SetActive(false);
    });
}

HelpCloud& HelpCloud::Build(engine::SceneObject& parent, HelpWindowType window, const std::string& titleKey,
                            const std::string& descriptionKey, glm::vec2 position, glm::vec2 size) {
    using namespace Widgets;
    engine::SceneObject& root = engine::ui::CreateUIObject(parent, "HelpCloud");
    Place(root, {0.5f, 0.5f}, position, size);
    // Its own drawing order puts the cloud above the help panel's dimming, wherever its owner sits in the tree.
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 40;
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.f;
    group.blocksRaycasts = false; // a tap on a cloud reaches the help panel, which closes help
    auto& cloud = root.AddComponent<HelpCloud>();
    cloud.Window = window;
    cloud.OpacityGroup = &group;
    cloud.TitleKey = titleKey;
    cloud.DescriptionKey = descriptionKey;

    auto& border = engine::ui::CreateImage(root, "Border", Palette::Accent, size, engine::ui::ImageShape::RoundedRect);
    border.cornerRadius = 22.f;
    RectOf(border.GetSceneObject()).Stretch();
    auto& face =
        engine::ui::CreateImage(root, "Face", engine::Color::Hex(0xfdf6e3), size, engine::ui::ImageShape::RoundedRect);
    face.cornerRadius = 19.f;
    RectOf(face.GetSceneObject()).Stretch(4.f, 4.f, 4.f, 4.f);
    auto& title = Label(root, "Title", titleKey, 26, {0, 0}, {size.x - 32.f, 40.f});
    Place(title.GetSceneObject(), {0.5f, 1.f}, {0, -30}, {size.x - 32.f, 40.f});
    title.bold = true;
    title.display = true;
    title.color = engine::Color::Hex(0x1c2540);
    auto& description = Label(root, "Description", descriptionKey, 21, {0, 0}, {size.x - 32.f, size.y - 64.f});
    // Anchored to the bottom edge with 10 units below it: at a height of 150 the text is 86 high
    // and centred at 53, so it ends at 96, just under the title, which starts at 100.
    Place(description.GetSceneObject(), {0.5f, 0.f}, {0, (size.y - 64.f) * 0.5f + 10.f},
          {size.x - 32.f, size.y - 64.f});
    description.color = engine::Color::Hex(0x3a4560);
    description.bestFit = true;
    description.minFontSize = 16.f;
    cloud.Title = &title;
    cloud.Description = &description;
    root.SetActive(false);
    return cloud;
}

} // namespace UI
