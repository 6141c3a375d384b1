// Builders for the usual widget trees (the editor's "create UI element" menu), with a plain default look. Each
// returns the widget's main component; child objects get the conventional names ("Text", "Placeholder",
// "Checkmark", "Label", "Fill", "Handle", "Viewport", "Content") so that scripts and tests can address them.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

struct Theme {
    Color panel = Color::Hex(0x26324a);
    Color button = Color::Hex(0x3d7be0);
    Color buttonText = Color::White();
    Color text = Color::Hex(0xf2f4f8);
    Color mutedText = Color::Hex(0x9aa6bd);
    Color field = Color::Hex(0xf4f6fa);
    Color fieldText = Color::Hex(0x1d2433);
    Color accent = Color::Hex(0x47c27a);
    Color track = Color::Hex(0x47526b);
    float radius = 14.f;
    float fontSize = 30.f;
};

/// The look new widgets take; change it before building.
Theme& DefaultTheme();

/// A root object with a Canvas in the given scene (the active scene when null).
SceneObject& CreateCanvas(World& world, std::string name, int sortingOrder = 0, Scene* scene = nullptr);
/// A child with a RectTransform (100 x 100, centred).
SceneObject& CreateUIObject(SceneObject& parent, std::string name);
/// An image child of the given size, centred (stretch it with its RectTransform afterwards).
Image& CreateImage(SceneObject& parent, std::string name, Color color, glm::vec2 size = {100.f, 100.f},
                   ImageShape shape = ImageShape::Rect);
/// A full-size coloured panel (stretched over the parent).
Image& CreatePanel(SceneObject& parent, std::string name, Color color);
Text& CreateText(SceneObject& parent, std::string name, std::string text, float fontSize = 30.f,
                 TextAnchor alignment = TextAnchor::MiddleCenter, glm::vec2 size = {400.f, 60.f});
/// A rounded button with a "Text" label child.
Button& CreateButton(SceneObject& parent, std::string name, std::string label, glm::vec2 size = {320.f, 80.f});
/// A box with a "Checkmark" and a "Label".
Toggle& CreateToggle(SceneObject& parent, std::string name, std::string label, glm::vec2 size = {360.f, 60.f});
/// A field with "Text" and "Placeholder" children.
InputField& CreateInputField(SceneObject& parent, std::string name, std::string placeholder,
                             glm::vec2 size = {480.f, 72.f});
/// A horizontal slider: "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
Slider& CreateSlider(SceneObject& parent, std::string name, glm::vec2 size = {400.f, 40.f});
/// A vertical scroll view: "Viewport" (masked) holding "Content" with a vertical layout that fits its rows.
ScrollRect& CreateScrollView(SceneObject& parent, std::string name, glm::vec2 size = {600.f, 400.f});

} // namespace engine::ui
