// The settings window: music and sound volumes, the version and the logout.
#include "menu/settings/settings_window.h"

#include "audio/audio_controller.h"
#include "base/analytics_controller.h"
#include "base/localization.h"
#include "engine/device/app_version.h"
#include "engine/ui/slider.h"
#include "game_system/game_system.h"
#include "ui_kit/ui_bind.h"
#include "ui_kit/widgets.h"

namespace Base::UI {

using namespace ::UI::Widgets;

namespace {
// Wide: each volume's name left of its slider. Upright: one column, each name over a slider across the card, and
// the buttons across it too.
void PlaceSettingsCard(engine::SceneObject& c, bool tall) {
    constexpr glm::vec2 mid{0.5f, 0.5f};
    // Half the card's height, which has to agree with the sizes passed to ReflowCard in Build: 800
    // / 2 upright and 560 / 2 wide.
    const float top = tall ? 400.f : 280.f;
    PlaceChild(c, "TitleText", mid, {0, top - 60.f}, {600, 60});
    // Wide, the label covers -310 to -90 and the slider -70 to 290, both inside the card's half
    // width of 330.
    const float labelX = tall ? 0.f : -200.f, sliderX = tall ? 0.f : 110.f;
    const glm::vec2 label = tall ? glm::vec2{600.f, 44.f} : glm::vec2{220.f, 50.f};
    const glm::vec2 slider = tall ? glm::vec2{580.f, 56.f} : glm::vec2{360.f, 52.f};
    // How far a slider sits under its label. Upright, the music label is at 245 and its slider at
    // 245 - 58 = 187, ending at 159 above the sound label's top at 117. Wide it is 0, which puts
    // both on one line.
    const float musicY = tall ? 245.f : 120.f, soundY = tall ? 95.f : 40.f, below = tall ? 58.f : 0.f;
    PlaceChild(c, "MusicLabel", mid, {labelX, musicY}, label);
    PlaceChild(c, "MusicSlider", mid, {sliderX, musicY - below}, slider);
    PlaceChild(c, "SoundLabel", mid, {labelX, soundY}, label);
    PlaceChild(c, "SoundSlider", mid, {sliderX, soundY - below}, slider);
    PlaceChild(c, "BtnLogoutPressed", mid, {0, tall ? -80.f : -70.f}, tall ? glm::vec2{600, 84} : glm::vec2{360, 76});
    PlaceChild(c, "Hide", mid, {0, tall ? -185.f : -170.f}, tall ? glm::vec2{600, 76} : glm::vec2{260, 70});
    PlaceChild(c, "VersionText", mid, {0, tall ? -300.f : -245.f}, {600, 36});
}
} // namespace

void SettingsWindow::Show() {
    AnalyticsController::Instance().ReportScreen(AnalyticsController::kScreenSettings);
    ::UI::Bind::SetText(TitleText, Localization::Get("options"));
    ::UI::Bind::SetText(ExitText, Localization::Get("exit"));
    // Brings the sliders in line with the current volumes on each opening; without an audio
    // controller they stay where they were.
    if (auto* audio = Audio::AudioController::Instance()) {
        // Setting the value without notifying matters: a normal set would fire onValueChanged, and
        // ChangeMusicVolume would write back the volume that was just read.
        if (MusicSlider)
            MusicSlider->SetValueWithoutNotify(audio->MusicVolume());
        if (SoundSlider)
            SoundSlider->SetValueWithoutNotify(audio->SoundsVolume());
    }
    ::UI::Bind::SetText(VersionText, engine::AppVersion());
    ::UI::BaseWindow::Show();
}

// The window is hidden first, so it is already closed when the logout starts. With no game system,
// hiding is all that happens.
void SettingsWindow::BtnLogoutPressed() {
    Hide();
    if (auto* gs = GameSystem::Instance())
        gs->Logout();
}

// Reads the slider itself, so the listener can drop the event's value. MusicVolume with an
// argument sets the volume; without one, as in Show, it returns it.
void SettingsWindow::ChangeMusicVolume() {
    if (auto* audio = Audio::AudioController::Instance(); audio && MusicSlider)
        audio->MusicVolume(MusicSlider->Value());
}

void SettingsWindow::ChangeSoundVolume() {
    if (auto* audio = Audio::AudioController::Instance(); audio && SoundSlider)
        audio->SoundsVolume(SoundSlider->Value());
}

// Builds the card in its wide shape, with the same numbers PlaceSettingsCard uses for it; the
// title's 220, for example, is 280 - 60. A change to the wide layout belongs in both places, and
// so does a change of a child's name.
SettingsWindow& SettingsWindow::Build(engine::SceneObject& parent) {
    engine::SceneObject& root = WindowRoot(parent, "SettingsWindow");
    auto& window = root.AddComponent<SettingsWindow>();
    auto& card = Card(root, "Card", {660, 560});
    engine::SceneObject& c = card.GetSceneObject();
    window.TitleText = &Label(c, "TitleText", "", 40, {0, 220}, {600, 60});
    window.TitleText->bold = true;
    window.TitleText->display = true;
    auto* self = &window;
    // This caption, like those for sound and back, is set once here, whereas the title and the
    // logout caption are written again by each Show.
    Label(c, "MusicLabel", Localization::Get("music"), 30, {-200, 120}, {220, 50}, engine::TextAnchor::MiddleLeft);
    auto& music = engine::ui::CreateSlider(c, "MusicSlider", {360, 52});
    Place(music.GetSceneObject(), {0.5f, 0.5f}, {110, 120}, {360, 52});
    // Runs on each change of the slider, so the volume follows the handle and no confirming step
    // is needed.
    music.onValueChanged.AddListener([self](float) { self->ChangeMusicVolume(); });
    window.MusicSlider = &music;
    Label(c, "SoundLabel", Localization::Get("sound"), 30, {-200, 40}, {220, 50}, engine::TextAnchor::MiddleLeft);
    auto& sound = engine::ui::CreateSlider(c, "SoundSlider", {360, 52});
    Place(sound.GetSceneObject(), {0.5f, 0.5f}, {110, 40}, {360, 52});
    sound.onValueChanged.AddListener([self](float) { self->ChangeSoundVolume(); });
    window.SoundSlider = &sound;
    auto& logout = ActionButton(c, "BtnLogoutPressed", "", {0, -70}, {360, 76}, engine::Color::Hex(0xd9534f));
    logout.onClick.AddListener([self] { self->BtnLogoutPressed(); });
    // The logout button starts without a caption; Show fills it through this pointer.
    window.ExitText = ButtonLabel(logout);
    ActionButton(c, "Hide", Localization::Get("back"), {0, -170}, {260, 70}, Palette::Secondary)
        .onClick.AddListener([self] { self->Hide(); });
    window.VersionText = &Label(c, "VersionText", "", 22, {0, -245}, {600, 36});
    window.VersionText->color = Palette::Muted;
    // Registered once every part exists, because the callback finds them by name. The upright
    // width of 680 leaves 20 at each side of a 720 wide screen.
    ReflowCard(root, card, {660, 560}, {680, 800}, [&c](bool tall) { PlaceSettingsCard(c, tall); });
    return window;
}
} // namespace Base::UI
