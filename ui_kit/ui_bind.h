// Null-safe access to the toolkit's widgets for the menu windows: a template may leave any field unset.
#pragma once
#include <functional>
#include <string>

namespace engine::ui {
class Text;
class Image;
class Button;
class InputField;
class Toggle;
class Slider;
} // namespace engine::ui

namespace UI::Bind {

void SetText(engine::ui::Text* text, const std::string& value);
void SetFill(engine::ui::Image* image, float fraction);
void OnClick(engine::ui::Button* button, std::function<void()> action);
std::string InputText(const engine::ui::InputField* input);
void SetInputText(engine::ui::InputField* input, const std::string& value);
bool IsOn(const engine::ui::Toggle* toggle);
void SetOn(engine::ui::Toggle* toggle, bool on);

} // namespace UI::Bind
