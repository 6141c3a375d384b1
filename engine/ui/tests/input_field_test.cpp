/*
 * Drives one text field with taps, text and keys and checks its text, its events and what it
 * shows. A tap gives the field focus, input then edits at the caret, and Enter or a tap elsewhere
 * ends the edit. The fixture records value changes and ended edits in two vectors, which the tests
 * compare as whole sequences, so a missing or extra event fails too. Content type, length limit
 * and the read-only state are set straight on the field between inputs.
 */
#include "engine/ui/tests/ui_fixture.h"

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::test;

namespace {
struct Field : UiFixture {
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
    void SetUp() override {
        // The base makes the canvas that the field is created on, so it has to run first.
        UiFixture::SetUp();
        field = &CreateInputField(*canvas, "LoginInput", "Телефон");
        RT(*field).anchoredPosition = {0, 100};
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        world.StepFrame();
    }
    void TearDown() override {
        // The listeners write into this fixture, which goes before the world unloads (and ends the edit).
        field->onValueChanged.RemoveAllListeners();
        field->onEndEdit.RemoveAllListeners();
    }
    void Focus() { Tap(field->GetSceneObject()); }
    // The string handed to the text component for drawing, which differs from GetText when the
    // field shows a mask.
    const std::string& Shown() { return field->textComponent->text; }
};
} // namespace

TEST_F(Field, TypingNeedsFocusAndEditsAtTheCaretByCodePoint) {
    // Nothing has been tapped yet, so the text goes nowhere, and the list of changes at the end
    // has no entry for it.
    Type("ignored");
    EXPECT_EQ(field->GetText(), "");
    Focus();
    EXPECT_TRUE(field->IsFocused());
    Type("Привет");
    Press(Key::Backspace); // one Cyrillic letter (two bytes) goes
    EXPECT_EQ(field->GetText(), "Приве");
    Press(Key::Left);
    Press(Key::Left);
    // Two steps left from the end of the five letters put the caret at 3, between "При" and "ве".
    Type("ZZ");
    EXPECT_EQ(field->GetText(), "ПриZZве");
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(field->GetText(), "риZZве");
    Press(Key::SelectAll);
    // Typing over a selection replaces it in one change: the list below goes from "риZZве"
    // straight to "new", with no empty text between them.
    Type("new");
    EXPECT_EQ(field->GetText(), "new");
    field->SelectAll();
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "");
    // One entry for each edit that changed the text, however many letters it had. Caret moves and
    // selections add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Привет", "Приве", "ПриZZве", "риZZве", "new", ""}));
}

TEST_F(Field, EnterOrTappingElsewhereEndsTheEdit) {
    Focus();
    Type("1234");
    Press(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"1234"}));
    Focus();
    // Focusing again keeps the text and typing goes on at its end, so the second end event carries
    // 12345 and not just the 5.
    Type("5");
    Tap({50, 50}); // empty space
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"1234", "12345"}));
    Type("6");
    EXPECT_EQ(field->GetText(), "12345");
}

TEST_F(Field, ContentTypeLimitAndPasteFilterWhatGoesIn) {
    struct Case {
        ContentType type;
        int limit;
        const char* typed;
        const char* expected;
    };
    // A limit of 0 means no limit. The limit counts letters and not bytes: the four Cyrillic
    // letters that pass take eight bytes in UTF-8. An integer field takes a minus only in front,
    // so "-12a3-" loses the a and the last minus.
    const Case cases[] = {
        {ContentType::IntegerNumber, 0, "-12a3-", "-123"},
        {ContentType::PhoneNumber, 0, "+7 (900) x55", "+7 (900) 55"},
        {ContentType::Standard, 4, "абвгдеж", "абвг"},
        {ContentType::Standard, 0, "line\nbreak\t!", "linebreak!"},
    };
    for (const Case& c : cases) {
        // Empties the field so that the text of the last case neither mixes with this one nor uses
        // up its limit.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        Focus();
        In().Paste(c.typed);
        world.StepFrame();
        EXPECT_EQ(field->GetText(), c.expected) << c.typed;
    }
}

TEST_F(Field, PasswordShowsAMaskAndPlaceholderShowsOnlyWhenEmpty) {
    EXPECT_TRUE(field->placeholder->Enabled());
    field->contentType = ContentType::Password;
    Focus();
    // The ë takes two bytes but is one letter, so six stars and not seven show that the mask goes
    // by letters.
    Type("sëcret");
    EXPECT_EQ(field->GetText(), "sëcret");
    EXPECT_EQ(Shown(), "******");
    EXPECT_EQ(field->DisplayText(), "******");
    EXPECT_FALSE(field->placeholder->Enabled());
    // Set from code, with no key press or frame step after it, and the placeholder must be back at
    // once.
    field->SetText("");
    EXPECT_TRUE(field->placeholder->Enabled());
}

TEST_F(Field, ReadOnlyAndNonInteractableFieldsKeepTheirText) {
    // Set without notice, so that the list of changes stays empty for the check at the end.
    field->SetTextWithoutNotify("keep");
    field->readOnly = true;
    Focus();
    Type("x");
    Press(Key::Backspace);
    EXPECT_EQ(field->GetText(), "keep");
    field->readOnly = false;
    field->interactable = false;
    Type("x");
    EXPECT_EQ(field->GetText(), "keep");
    EXPECT_TRUE(changes.empty());
}

TEST_F(Field, CaretIsDrawnWhileFocusedAndBlinks) {
    Focus();
    Type("ab");
    EXPECT_EQ(field->textComponent->caretIndex, 2);
    int on = 0, off = 0;
    // Asks for more than 40 frames of each phase out of 120, which fixes neither the exact blink
    // period nor the phase it starts in. A negative index counts as hidden.
    for (int i = 0; i < 120; ++i) {
        world.StepFrame();
        (field->textComponent->caretIndex >= 0 ? on : off) += 1;
    }
    EXPECT_GT(on, 40);
    EXPECT_GT(off, 40);
    Press(Key::Enter);
    EXPECT_EQ(field->textComponent->caretIndex, -1);
}
