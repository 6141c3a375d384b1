/*
 * Forwards to a widget when the pointer is set. With a null pointer the setters do nothing and the
 * readers return a neutral value.
 */
#include "ui_kit/ui_bind.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace UI::Bind {

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text)
        text->text = value;
}

void SetFill(engine::ui::Image* image, float fraction) {
    if (image)
        image->fillAmount = fraction;
}

// Adds to the button's listeners rather than replacing them, so binding twice runs both actions on
// one click.
void OnClick(engine::ui::Button* button, std::function<void()> action) {
    if (button)
        button->onClick.AddListener(std::move(action));
}

// An unset field and an empty one look the same to the caller.
std::string InputText(const engine::ui::InputField* input) {
    return input ? input->GetText() : std::string();
}

void SetInputText(engine::ui::InputField* input, const std::string& value) {
    if (input)
        input->SetText(value);
}

bool IsOn(const engine::ui::Toggle* toggle) {
    return toggle && toggle->IsOn();
}

void SetOn(engine::ui::Toggle* toggle, bool on) {
    if (toggle)
        toggle->SetIsOn(on);
}

} // namespace UI::Bind
