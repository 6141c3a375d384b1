// The login window's layout: a centred card with the two inputs, the remember toggle and the entries; upright,
// one column with every entry across the card.
#include "audio/audio_controller.h"
#include "base/client_settings.h"
#include "base/localization.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "menu/login/login_window.h"
#include "ui_kit/widgets.h"

namespace UI::Login {
namespace {

// Where each part's centre sits on the card and how large it is, on a wide screen and upright. Wide: the two
// inputs and the entry over a row of the registration help and the guest entry. Upright: one column, every entry
// across the card, so no label has to wrap inside a half-width button.
struct Spot {
    const char* name;
    glm::vec2 wideAt, wideSize, tallAt, tallSize;
};
constexpr Spot kSpots[] = {
    {"Title1Text", {0, 290}, {780, 70}, {0, 370}, {620, 70}},
    {"Title2Text", {0, 230}, {780, 44}, {0, 312}, {620, 44}},
    {"LoginInput", {0, 150}, {770, 76}, {0, 230}, {600, 84}},
    {"PasswordInput", {0, 60}, {770, 76}, {0, 135}, {600, 84}},
    {"RememberToggle", {0, -20}, {770, 56}, {0, 57}, {600, 60}},
    {"RememberNoteText", {0, -57}, {770, 18}, {0, 8}, {600, 46}},
    {"LoginBtnPressed", {0, -105}, {770, 80}, {0, -72}, {600, 88}},
    {"RegistarionPressed", {-195, -200}, {380, 70}, {0, -175}, {600, 76}},
    {"GestBtnPressed", {195, -200}, {380, 70}, {0, -265}, {600, 76}},
};

void PlaceLoginCard(engine::SceneObject& c, bool tall) {
    using Widgets::PlaceChild;
    constexpr glm::vec2 mid{0.5f, 0.5f};
    for (const Spot& s : kSpots)
        PlaceChild(c, s.name, mid, tall ? s.tallAt : s.wideAt, tall ? s.tallSize : s.wideSize);
    const float half = tall ? 150.f : 195.f;
    const glm::vec2 entry = tall ? glm::vec2{292.f, 66.f} : glm::vec2{380.f, 64.f};
    PlaceChild(c, "TestGroup", {0.5f, 0.f}, {0, tall ? 62.f : 60.f}, {2.f * half + entry.x, 70});
    if (engine::SceneObject* test = c.Find("TestGroup")) {
        PlaceChild(*test, "OfflinePressed", mid, {-half, 0}, entry);
        PlaceChild(*test, "TestUserPressed", mid, {half, 0}, entry);
    }
}

} // namespace

LoginWindow& LoginWindow::Build(engine::SceneObject& parent) {
    using namespace Widgets;
    engine::SceneObject& root = WindowRoot(parent, "LoginWindow", false);
    auto& backdrop = engine::ui::CreatePanel(root, "Backdrop", Palette::Backdrop);
    backdrop.shape = engine::ui::ImageShape::Rect;
    auto& window = root.AddComponent<LoginWindow>();
    auto& card = Card(root, "Card", {680, 700});
    engine::SceneObject& c = card.GetSceneObject();

    window.Title1Text = &Label(c, "Title1Text", "", 48, {0, 290}, {620, 70});
    window.Title1Text->bold = true;
    window.Title1Text->display = true;
    window.Title1Text->color = Palette::Accent;
    window.Title2Text = &Label(c, "Title2Text", "", 28, {0, 230}, {620, 44});
    window.Title2Text->color = Palette::Muted;

    auto& login = engine::ui::CreateInputField(c, "LoginInput", "", {560, 76});
    Place(login.GetSceneObject(), {0.5f, 0.5f}, {0, 150}, {560, 76});
    login.contentType = engine::ui::ContentType::PhoneNumber;
    login.characterLimit = 20;
    // Spaces and brackets may lay the number out, but no more digits than a phone number has get in.
    login.onValueChanged.AddListener([field = &login](const std::string& text) {
        const std::string capped = LoginWindow::CapPhoneDigits(text);
        if (capped != text)
            field->SetText(capped);
    });
    window.LoginInput = &login;
    window.PlaceholderLoginText =
        login.placeholder.Get() ? dynamic_cast<engine::ui::Text*>(login.placeholder.Get()) : nullptr;
    auto& password = engine::ui::CreateInputField(c, "PasswordInput", "", {560, 76});
    Place(password.GetSceneObject(), {0.5f, 0.5f}, {0, 60}, {560, 76});
    password.contentType = engine::ui::ContentType::Password;
    // Bullets, as a phone's own password fields show them.
    password.maskCharacter = "\xE2\x80\xA2";
    password.characterLimit = 64;
    window.PasswordInput = &password;
    window.PlaceholderPasswordText =
        password.placeholder.Get() ? dynamic_cast<engine::ui::Text*>(password.placeholder.Get()) : nullptr;

    auto& remember = engine::ui::CreateToggle(c, "RememberToggle", "", {560, 56});
    remember.onValueChanged.AddListener([](bool) { Base::Audio::AudioController::SoundPlay(kTapSound); });
    Place(remember.GetSceneObject(), {0.5f, 0.5f}, {0, -20}, {560, 56});
    window.RememberToggle = &remember;
    if (engine::SceneObject* label = remember.GetSceneObject().Find("Label")) {
        window.ToggleText = label->GetComponent<engine::ui::Text>();
    }
    window.RememberNoteText = &Label(c, "RememberNoteText", "", 16, {0, -57}, {620, 18});
    window.RememberNoteText->color = Palette::Muted;
    window.RememberNoteText->GetSceneObject().SetActive(false);

    auto* self = &window;
    auto& enter = ActionButton(c, "LoginBtnPressed", "", {0, -105}, {560, 80}, Palette::Positive);
    enter.onClick.AddListener([self] { self->LoginBtnPressed(); });
    window.EnterText = ButtonLabel(enter);
    auto& help = ActionButton(c, "RegistarionPressed", "", {-142, -200}, {276, 70}, Palette::Secondary);
    help.onClick.AddListener([self] { self->RegistarionPressed(); });
    window.HelpText = ButtonLabel(help);
    auto& guest = ActionButton(c, "GestBtnPressed", "", {142, -200}, {276, 70}, Palette::Button);
    guest.onClick.AddListener([self] { self->GestBtnPressed(); });
    window.GuestModeText = ButtonLabel(guest);
    // Side by side on a wide card the two long labels shrink to one line rather than break in two.
    for (engine::ui::Text* label : {window.HelpText, window.GuestModeText}) {
        if (!label)
            continue;
        label->wrap = false;
        label->bestFit = true;
        label->minFontSize = 20.f;
    }

    // Debug entries: sign in offline or to the demo account.
    engine::SceneObject& test = engine::ui::CreateUIObject(c, "TestGroup");
    Place(test, {0.5f, 0.f}, {0, 60}, {560, 70});
    auto& offline = ActionButton(test, "OfflinePressed", "Офлайн", {-142, 0}, {276, 64}, Palette::CardLight);
    offline.onClick.AddListener([self] { self->OfflinePressed(); });
    // The offline world is a demo: its wins are not kept, and the entry says so before anyone plays there.
    if (engine::ui::Text* label = ButtonLabel(offline)) {
        RectOf(label->GetSceneObject()).Stretch(0.f, 22.f, 0.f, 0.f);
        label->fontSize = 26.f;
    }
    auto& note = Label(offline.GetSceneObject(), "OfflineNoteText", Base::Localization::Get("offline_demo_note"), 16,
                       {0, 0}, {260, 22});
    Place(note.GetSceneObject(), {0.5f, 0.f}, {0, 15}, {260, 22});
    note.color = Palette::Muted;
    note.raycastTarget = false;
    auto& demo = ActionButton(test, "TestUserPressed", "Демо", {142, 0}, {276, 64}, Palette::CardLight);
    demo.onClick.AddListener([self] { self->TestUserPressed(); });
    window.TestGroup = &test;
    window.ShowDebugBtns = Base::ClientSettings::Get().ShowDebugBtns;
    test.SetActive(window.ShowDebugBtns);
    ReflowCard(root, card, {840, 700}, {680, 920}, [&c, note = window.RememberNoteText](bool tall) {
        PlaceLoginCard(c, tall);
        // Upright the note gets two lines and a size that stays readable on the scaled card.
        note->fontSize = tall ? 18.f : 16.f;
    });
    return window;
}

} // namespace UI::Login
