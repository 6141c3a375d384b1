// Building blocks for the menu's layouts: the palette and a few shorthands over the toolkit's factory.
#pragma once
#include <functional>
#include <string>

#include "engine/render/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace UI::Widgets {

namespace Palette {
inline constexpr engine::Color Backdrop = engine::Color::Hex(0x141b2d);
inline constexpr engine::Color Card = engine::Color::Hex(0x222d47);
inline constexpr engine::Color CardLight = engine::Color::Hex(0x2e3b5c);
inline constexpr engine::Color Accent = engine::Color::Hex(0xf2b632);
inline constexpr engine::Color Positive = engine::Color::Hex(0x47c27a);
inline constexpr engine::Color Button = engine::Color::Hex(0x3d7be0);
inline constexpr engine::Color Secondary = engine::Color::Hex(0x4a5678);
inline constexpr engine::Color Text = engine::Color::Hex(0xf2f4f8);
inline constexpr engine::Color Muted = engine::Color::Hex(0x9aa6bd);
inline constexpr engine::Color Shade = engine::Color::Hex(0x000000, 0.6f);
} // namespace Palette

engine::ui::RectTransform& RectOf(engine::SceneObject& object);
/// Places an element: anchor point in the parent (0..1), offset of its pivot from there, size, pivot.
void Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
           glm::vec2 pivot = {0.5f, 0.5f});
/// Place() for the child of `root` named `name`; nothing when there is none.
void PlaceChild(engine::SceneObject& root, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                glm::vec2 pivot = {0.5f, 0.5f});
/// A hidden full-screen window root with a dimmed backdrop that swallows taps.
engine::SceneObject& WindowRoot(engine::SceneObject& parent, const std::string& name, bool dim = true);
/// A rounded card centred in its parent.
engine::ui::Image& Card(engine::SceneObject& parent, const std::string& name, glm::vec2 size,
                        glm::vec2 position = {0.f, 0.f});
/// Keeps a window's card (made by Card) inside its parent with a margin on a narrow screen: the card shrinks as a
/// whole, never grows, and keeps its vertical offset.
void FitCard(engine::SceneObject& window, engine::ui::Image& card, float margin = 24.f);
/// FitCard() for a card with a layout of its own for each shape: the card takes `wideSize` or `tallSize` and
/// `place(tall)` re-places its parts, in the layout pass that first sees the screen's new shape.
void ReflowCard(engine::SceneObject& window, engine::ui::Image& card, glm::vec2 wideSize, glm::vec2 tallSize,
                std::function<void(bool tall)> place);
engine::ui::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                        glm::vec2 position, glm::vec2 size,
                        engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
/// The menu's tap: the sound a button makes when no more particular key is named for it.
inline constexpr const char* kTapSound = "Tap_Game";
/// Makes the button play `key` when pressed (before its other listeners run).
void TapSound(engine::ui::Button& button, const char* key = kTapSound);
/// A labelled button that makes the tap sound.
engine::ui::Button& ActionButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                 glm::vec2 position, glm::vec2 size = {320.f, 76.f},
                                 engine::Color color = Palette::Button);
/// An image that only decorates (never takes taps), placed as Place() does.
engine::ui::Image& Picture(engine::SceneObject& parent, const std::string& name, engine::Color color, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size);
/// A picture that lets taps through, centred at `position`.
engine::ui::Image& Picture(engine::SceneObject& parent, const std::string& name, engine::SpritePtr sprite,
                           glm::vec2 position, glm::vec2 size, engine::Color color = engine::Color::White());
/// A left-aligned label whose left edge sits at `leftCentre` (x) on its vertical centre (y).
engine::ui::Text& LeftLabel(engine::SceneObject& parent, const std::string& name, float fontSize, glm::vec2 leftCentre,
                            glm::vec2 size);
/// The label Text of a button made by ActionButton.
engine::ui::Text* ButtonLabel(engine::ui::Button& button);

} // namespace UI::Widgets
