// InputField: a one-line text entry. Pressing it takes the keyboard focus; typed or pasted text goes in at the
// caret (replacing a selection), limited by content type and length; backspace, delete, arrows, home/end and
// select-all edit it; enter or losing focus ends the edit. A password field shows one mask character a letter.
#pragma once
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

enum class ContentType { Standard, Password, IntegerNumber, DecimalNumber, PhoneNumber, EmailAddress };

class InputField : public Selectable, public ISelectHandler, public IKeyboardHandler {
public:
    /// Shows the text (or its mask) and the caret.
    Handle<Text> textComponent;
    /// Shown while the text is empty.
    Handle<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    /// Most characters (code points) the field holds; 0 for no limit.
    int characterLimit = 0;
    std::string maskCharacter = "*";
    bool readOnly = false;
    /// Seconds per caret blink phase; 0 keeps it on.
    float caretBlinkRate = 0.53f;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    /// Replaces the text (cut to the limit) and notifies listeners when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    bool IsFocused() const { return _focused; }
    /// What is on screen: the text, or its mask for a password.
    std::string DisplayText() const;
    void SelectAll();

    void OnSelect() override;
    void OnDeselect() override;
    void OnKey(Key key) override;
    void OnText(std::string_view utf8) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Accepts(uint32_t codePoint, int position) const;
    void Insert(std::string_view utf8);
    void DeleteSelection();
    void Changed();
    void Refresh();

    std::string _text;
    int _caret = 0;  // code points
    int _anchor = 0; // selection runs between anchor and caret
    bool _focused = false;
    float _blink = 0.f;
};

} // namespace engine::ui
