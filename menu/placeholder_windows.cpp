// Windows whose contents arrive with later screens: they exist with their classes and a plain layout, so the
// menu and the root object can drive them already.
#include "audio/audio_controller.h"
#include "core/analytics_controller.h"
#include "core/game/game_system.h"
#include "core/localization.h"
#include "engine/device/app_version.h"
#include "engine/ui/slider.h"
#include "menu/collections/collections_window.h"
#include "menu/help/help_panel.h"
#include "menu/profile/profile_window.h"
#include "menu/ui_bind.h"
#include "menu/widgets.h"

namespace {
using namespace UI::Widgets;

// A window with a card, a title and a back button that hides it.
template <class T>
T& PlainWindow(engine::SceneObject& parent, const std::string& name, const std::string& titleKey, bool dim = true) {
    // T has to be a component with a Hide method, since it is added to the root and the back
    // button calls it. The caller's dim goes straight to WindowRoot.
    engine::SceneObject& root = WindowRoot(parent, name, dim);
    auto& window = root.AddComponent<T>();
    auto& card = Card(root, "Card", {900, 480}, {0, -40});
    // Positions count from the card's centre, whose top edge is at 240. The title spans 150 to
    // 210, leaving 30 above it. The texts are looked up once, during the build, and nothing in
    // this function refreshes them later.
    Label(card.GetSceneObject(), "TitleText", Base::Localization::Get(titleKey), 40, {0, 180}, {800, 60}).bold = true;
    Label(card.GetSceneObject(), "InDevelopText", Base::Localization::Get("in_develop"), 30, {0, 20}, {800, 60}).color =
        Palette::Muted;
    auto* self = &window;
    // The button spans -205 to -135, which leaves 35 above the card's lower edge at -240.
    ActionButton(card.GetSceneObject(), "BackBtn", Base::Localization::Get("back"), {0, -170}, {260, 70},
                 Palette::Secondary)
        .onClick.AddListener([self] { self->Hide(); });
    return window;
}
} // namespace

namespace UI {
void CollectionsWindow::SetCollections(std::vector<std::shared_ptr<Base::Network::CollectionEntity>> list) {
    // Replaces the whole list, so an empty one clears it. Nothing is redrawn here.
    _collections = std::move(list);
}
CollectionsWindow& CollectionsWindow::Build(engine::SceneObject& parent) {
    // Passes false for dim, unlike the profile window, which keeps the default of true.
    return PlainWindow<CollectionsWindow>(parent, "CollectionsWindow", "collections", false);
}
void HelpPanel::Open(WindowType type) {
    (void)type;
}
HelpPanel& HelpPanel::Build(engine::SceneObject& parent) {
    engine::SceneObject& root = WindowRoot(parent, "HelpPanel");
    return root.AddComponent<HelpPanel>();
}
} // namespace UI

namespace Base::UI {
ProfileWindow& ProfileWindow::Build(engine::SceneObject& parent) {
    return PlainWindow<ProfileWindow>(parent, "ProfileWindow", "profile");
}
// Refreshes the texts and sliders before the base class shows the window, so it opens with current
// values even if the volume was changed elsewhere since last time.
void SettingsWindow::Show() {
    AnalyticsController::Instance().ReportScreen(AnalyticsController::kScreenSettings);
    ::UI::Bind::SetText(TitleText, Localization::Get("options"));
    ::UI::Bind::SetText(ExitText, Localization::Get("exit"));
    if (auto* audio = Audio::AudioController::Instance()) {
        // Setting the value silently matters: a notification would run ChangeMusicVolume and write
        // the volume just read back to the controller. Without a controller the sliders keep their
        // last positions.
        if (MusicSlider)
            MusicSlider->SetValueWithoutNotify(audio->MusicVolume());
        if (SoundSlider)
            SoundSlider->SetValueWithoutNotify(audio->SoundsVolume());
    }
    ::UI::Bind::SetText(VersionText, engine::AppVersion());
    ::UI::BaseWindow::Show();
}

void SettingsWindow::BtnLogoutPressed() {
    // The window is hidden first and regardless of the game system, so it isn't left open over
    // whatever the logout brings up.
    Hide();
    if (auto* gs = GameSystem::Instance())
        gs->Logout();
}

void SettingsWindow::ChangeMusicVolume() {
    // Reads the value from the slider, not from the event, so the method needs no argument. It
    // does nothing if either the controller or the slider is missing.
    if (auto* audio = Audio::AudioController::Instance(); audio && MusicSlider)
        audio->MusicVolume(MusicSlider->Value());
}

void SettingsWindow::ChangeSoundVolume() {
    if (auto* audio = Audio::AudioController::Instance(); audio && SoundSlider)
        audio->SoundsVolume(SoundSlider->Value());
}

// The title, the logout label and the version are created empty because Show fills them each time;
// the music, sound and back texts are set once, here.
SettingsWindow& SettingsWindow::Build(engine::SceneObject& parent) {
    engine::SceneObject& root = WindowRoot(parent, "SettingsWindow");
    auto& window = root.AddComponent<SettingsWindow>();
    auto& card = Card(root, "Card", {720, 560});
    engine::SceneObject& c = card.GetSceneObject();
    window.TitleText = &Label(c, "TitleText", "", 40, {0, 220}, {640, 60});
    window.TitleText->bold = true;
    auto* self = &window;
    Label(c, "MusicLabel", Localization::Get("music"), 30, {-200, 120}, {220, 50}, engine::TextAnchor::MiddleLeft);
    auto& music = engine::ui::CreateSlider(c, "MusicSlider", {360, 40});
    // The label is centred at -200 and 220 wide, so it ends at -90; the slider, centred at 110 and
    // 360 wide, starts at -70. That leaves 20 between them, and the sound row repeats the layout
    // 80 lower.
    Place(music.GetSceneObject(), {0.5f, 0.5f}, {110, 120}, {360, 40});
    music.onValueChanged.AddListener([self](float) { self->ChangeMusicVolume(); });
    window.MusicSlider = &music;
    Label(c, "SoundLabel", Localization::Get("sound"), 30, {-200, 40}, {220, 50}, engine::TextAnchor::MiddleLeft);
    auto& sound = engine::ui::CreateSlider(c, "SoundSlider", {360, 40});
    Place(sound.GetSceneObject(), {0.5f, 0.5f}, {110, 40}, {360, 40});
    sound.onValueChanged.AddListener([self](float) { self->ChangeSoundVolume(); });
    window.SoundSlider = &sound;
    auto& logout = ActionButton(c, "BtnLogoutPressed", "", {0, -70}, {360, 76}, engine::Color::Hex(0xd9534f));
    logout.onClick.AddListener([self] { self->BtnLogoutPressed(); });
    // Keeps the button's own text so that Show can write the localized caption into it.
    window.ExitText = ButtonLabel(logout);
    ActionButton(c, "BackBtn", Localization::Get("back"), {0, -170}, {260, 70}, Palette::Secondary)
        .onClick.AddListener([self] { self->Hide(); });
    // The line spans -263 to -227, between the back button's lower edge at -205 and the card's at
    // -280.
    window.VersionText = &Label(c, "VersionText", "", 22, {0, -245}, {640, 36});
    window.VersionText->color = Palette::Muted;
    return window;
}
} // namespace Base::UI
