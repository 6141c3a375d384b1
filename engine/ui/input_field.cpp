/*
 * Edits one line of UTF-8 text and mirrors it into a Text component. Text and keys arrive while
 * the field is focused, pass through Insert or DeleteSelection, and end in Changed when the text
 * differs or in Refresh when only the caret may have moved. Caret and anchor count code points,
 * while the string and the Text component work in bytes, so ByteOf converts at each edit and each
 * refresh. Focus starts in OnSelect and ends in OnDeselect or OnDisable, which raise onEndEdit.
 */
#include "engine/ui/input_field.h"

#include "engine/core/guard.h"
#include "engine/core/utf8.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_service.h"

namespace engine::ui {
namespace {

// Byte offsets of each code point start, plus the end.
void CodePointOffsets(std::string_view s, std::vector<size_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10 and start no code point. "aé" takes three
        // bytes and gives the offsets 0, 1, 3.
        if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80)
            out.push_back(i);
    }
    // The end offset gives the caret a place after the last letter and keeps the list from being
    // empty, which ByteOf relies on.
    out.push_back(s.size());
}

int CodePointCount(std::string_view s) {
    int n = 0;
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
    return n;
}

size_t ByteOf(std::string_view s, int codePoint) {
    std::vector<size_t> offsets;
    CodePointOffsets(s, offsets);
    // Out-of-range positions are clamped: in "aé", code point 2 and code point 9 both give byte 3.
    return offsets[static_cast<size_t>(std::clamp(codePoint, 0, static_cast<int>(offsets.size()) - 1))];
}

uint32_t Decode(std::string_view s, size_t& i) {
    return utf8::Decode(s, i);
}

} // namespace

void InputField::Start() {
    Refresh();
}

// Compares the filtered result, not the argument, so text that the filter reduces to the current
// value raises no event, though the caret still goes to the end.
void InputField::SetText(std::string_view text) {
    const std::string before = _text;
    SetTextWithoutNotify(text);
    if (_text != before)
        onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _text.clear();
    _caret = _anchor = 0;
    // Through the same filter as typing, so a limit or content type holds for set text too.
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        // Decode moves i past the code point, so the bytes from start to i can be copied
        // unchanged.
        const uint32_t cp = Decode(text, i);
        if (cp == '\n' || cp == '\r')
            continue;
        if (characterLimit > 0 && CodePointCount(_text) >= characterLimit)
            break;
        // Rejected characters use up neither the limit nor a position: for an integer field "a-5"
        // becomes "-5", because the minus is still at position 0.
        if (!Accepts(cp, CodePointCount(_text)))
            continue;
        _text.append(text.substr(start, i - start));
    }
    _caret = _anchor = CodePointCount(_text);
    Refresh();
}

std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password)
        return _text;
    std::string out;
    // One mask per code point, not per byte. maskCharacter has to be a single code point for caret
    // positions to match the shown text.
    const int n = CodePointCount(_text);
    for (int i = 0; i < n; ++i)
        out += maskCharacter;
    return out;
}

void InputField::SelectAll() {
    _anchor = 0;
    _caret = CodePointCount(_text);
    Refresh();
}

void InputField::OnSelect() {
    if (engine::Expected(!IsInteractable()))
        return;
    _focused = true;
    _caret = _anchor = CodePointCount(_text);
    _blink = 0.f;
    Refresh();
}

// The focus flag is cleared before listeners run, so a nested or later call returns early and
// onEndEdit is raised once per edit.
void InputField::OnDeselect() {
    if (engine::Expected(!_focused))
        return;
    _focused = false;
    _anchor = _caret;
    Refresh();
    onEndEdit.Invoke(_text);
}

// Disabling may come without a deselect, so the edit is ended here as well.
void InputField::OnDisable() {
    Selectable::OnDisable();
    if (_focused) {
        _focused = false;
        Refresh();
        onEndEdit.Invoke(_text);
    }
}

// Judges one code point and its position, never the whole text: a lone "-" passes as an integer,
// so listeners must still handle text that doesn't parse.
bool InputField::Accepts(uint32_t cp, int position) const {
    // Control characters are refused for all content types, which also keeps pasted line breaks
    // and tabs out.
    if (cp < 0x20 || cp == 0x7f)
        return false;
    switch (contentType) {
    case ContentType::IntegerNumber:
        return (cp >= '0' && cp <= '9') || (cp == '-' && position == 0);
    case ContentType::DecimalNumber:
        return (cp >= '0' && cp <= '9') || cp == '.' || cp == ',' || (cp == '-' && position == 0);
    case ContentType::PhoneNumber:
        return (cp >= '0' && cp <= '9') || cp == '+' || cp == '-' || cp == ' ' || cp == '(' || cp == ')';
    case ContentType::EmailAddress:
        return cp != ' ';
    default:
        return true;
    }
}

void InputField::DeleteSelection() {
    if (engine::Expected(_anchor == _caret))
        return;
    const int lo = std::min(_anchor, _caret), hi = std::max(_anchor, _caret);
    // Both offsets are taken before erasing. In "aéb" a selection from 1 to 2 spans bytes 1 to 3,
    // so two bytes go.
    const size_t b0 = ByteOf(_text, lo), b1 = ByteOf(_text, hi);
    _text.erase(b0, b1 - b0);
    _caret = _anchor = lo;
}

void InputField::Insert(std::string_view utf8) {
    // Done first so that the replaced letters make room under the limit: a full field of 5 with 2
    // selected takes 2 new ones.
    DeleteSelection();
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        const uint32_t cp = Decode(utf8, i);
        if (characterLimit > 0 && CodePointCount(_text) >= characterLimit)
            break;
        if (!Accepts(cp, _caret))
            continue;
        _text.insert(ByteOf(_text, _caret), utf8.substr(start, i - start));
        ++_caret;
    }
    _anchor = _caret;
}

void InputField::Changed() {
    _blink = 0.f;
    // The display is brought up to date before listeners run, as they may read or set the text
    // themselves.
    Refresh();
    onValueChanged.Invoke(_text);
}

void InputField::OnText(std::string_view utf8) {
    if (engine::Expected(!_focused || readOnly || !IsInteractable()))
        return;
    const std::string before = _text;
    Insert(utf8);
    if (_text != before) {
        Changed();
    } else {
        // The text can be equal while the caret has moved, as when a selected letter is replaced
        // by the same letter.
        Refresh();
    }
}

void InputField::OnKey(Key key) {
    if (engine::Expected(!_focused || !IsInteractable()))
        return;
    const int n = CodePointCount(_text);
    const std::string before = _text;
    switch (key) {
    case Key::Backspace:
        if (readOnly)
            break;
        // With nothing selected, the letter before the caret is selected, so one deletion path
        // serves both cases.
        if (_anchor == _caret && _caret > 0)
            _anchor = _caret - 1;
        DeleteSelection();
        break;
    case Key::Delete:
        if (readOnly)
            break;
        if (_anchor == _caret && _caret < n)
            _anchor = _caret + 1;
        DeleteSelection();
        break;
    case Key::Left:
        // A selection collapses to its left end without a further step: 2 to 5 goes to 2, while a
        // bare caret at 5 goes to 4. Right mirrors this.
        _caret = _anchor = std::max(0, std::min(_caret, _anchor) - (_caret == _anchor ? 1 : 0));
        break;
    case Key::Right:
        _caret = _anchor = std::min(n, std::max(_caret, _anchor) + (_caret == _anchor ? 1 : 0));
        break;
    case Key::Home:
        _caret = _anchor = 0;
        break;
    case Key::End:
        _caret = _anchor = n;
        break;
    case Key::SelectAll:
        SelectAll();
        break;
    case Key::Enter:
    case Key::Escape:
        // Ends the edit: losing the focus raises onEndEdit.
        if (auto* ui = GetWorld().FindService<UiService>(); ui && ui->Events().Selected() == &GetSceneObject()) {
            // Clearing the selection in the event system makes it call OnDeselect, so both sides
            // agree that the focus is gone.
            ui->Events().SetSelected(nullptr);
        } else {
            OnDeselect();
        }
        return;
    default:
        return;
    }
    if (_text != before) {
        Changed();
    } else {
        _blink = 0.f;
        Refresh();
    }
}

void InputField::Update() {
    Selectable::Update();
    if (_focused) {
        // Unscaled time keeps the caret blinking when game time is slowed or stopped. At a rate of
        // 0.53 it shows until 0.53, hides until 1.06, then repeats.
        _blink += GetWorld().GetTime().UnscaledDeltaTime();
        Refresh();
    }
}

void InputField::Refresh() {
    Text* t = textComponent.Get();
    if (Graphic* p = placeholder.Get()) {
        if (p->Enabled() != _text.empty())
            p->SetEnabled(_text.empty());
    }
    if (engine::Expected(!t))
        return;
    const std::string shown = DisplayText();
    if (t->text != shown)
        t->text = shown;
    // Carets and selections are given to the text in bytes of what it shows.
    const bool caretOn =
        _focused && (caretBlinkRate <= 0.f || std::fmod(_blink, 2.f * caretBlinkRate) < caretBlinkRate);
    const int lo = std::min(_anchor, _caret), hi = std::max(_anchor, _caret);
    // Offsets are taken in the shown text: after one "é" in a password field the caret is at byte
    // 1 of "*", not byte 2. A selection hides the caret with -1.
    t->caretIndex = caretOn && lo == hi ? static_cast<int>(ByteOf(shown, _caret)) : -1;
    t->selectionStart = _focused ? static_cast<int>(ByteOf(shown, lo)) : 0;
    t->selectionEnd = _focused ? static_cast<int>(ByteOf(shown, hi)) : 0;
}

} // namespace engine::ui
