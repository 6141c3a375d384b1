/*
 * Builds one screen that exercises the widget toolkit over a few 3D shapes, all in a single call
 * that leaves nothing to update each frame. Objects are made from the outside in: camera and
 * shapes, canvas, the form on the left, the list on the right, then the waiting panel. Only after
 * that are the listeners attached, since they need handles to widgets that already exist. From
 * then on the scene is driven by events: PlayBtn gathers the inputs into the status line, the
 * slider drives the progress bar, and BusyBtn brings up the waiting panel until its background is
 * tapped.
 */
#include "app/ui_gallery.h"

#include <fmt/format.h>

#include "engine/core/guard.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_factory.h"
#include "panels/waiting_panel.h"

namespace app {

using namespace engine::ui;
using engine::Color;
using engine::SceneObject;
using engine::TextAnchor;

void BuildUiGallery(engine::Scene& scene) {
    engine::World& world = scene.GetWorld();
    const Theme& th = DefaultTheme();

    // A little world behind the UI: a camera, a turned box and a few shapes.
    SceneObject& cam = scene.CreateObject("Main Camera");
    // The camera stands 10 units back on z from the shapes, which all lie at z = 0.
    cam.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Perspective;
    camera.backgroundColor = Color::Hex(0x141a26);
    SceneObject& box = scene.CreateObject("Crate");
    box.GetTransform().SetLocalPosition({4.2f, -2.4f, 0});
    box.GetTransform().SetLocalEulerAngles({25, 35, 0});
    auto& mesh = box.AddComponent<engine::MeshRenderer>();
    mesh.mesh = engine::Mesh::Box({1.6f, 1.6f, 1.6f});
    mesh.color = Color::Hex(0xd9a441);
    SceneObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetLocalPosition({7.6f, -2.4f, 0});
    auto& sphere = ball.AddComponent<engine::MeshRenderer>();
    sphere.mesh = engine::Mesh::Sphere(0.8f, 12, 18);
    sphere.color = Color::Hex(0x4fa3e0);

    SceneObject& canvas = CreateCanvas(world, "Canvas", 0, &scene);
    SceneObject& gallery = CreateUIObject(canvas, "Gallery");
    // Gallery covers the whole canvas, so the anchors of the form and the list below are measured
    // from the canvas edges.
    gallery.GetComponent<RectTransform>()->Stretch();

    Image& panel = CreateImage(gallery, "Panel", th.panel, {760, 680}, ImageShape::RoundedRect);
    // Anchor and pivot are both the middle of the left side, so the panel sits 30 units in from
    // the left edge and is centred vertically.
    panel.GetComponent<RectTransform>()->SetAnchored({0, 0.5f}, {30, 0}, {760, 680}, {0, 0.5f});
    SceneObject& form = panel.GetSceneObject();

    Text& heading = CreateText(form, "Heading", "Вход — проверка виджетов", 38, TextAnchor::MiddleLeft, {700, 60});
    heading.bold = true;
    // The upper rows hang from the panel's top left corner with negative y going down. The heading
    // takes 20 to 80 units below the top, the name field 100 to 172 and the password 190 to 262,
    // so a taller row means moving those under it.
    heading.GetComponent<RectTransform>()->SetAnchored({0, 1}, {30, -20}, {700, 60}, {0, 1});

    InputField& name = CreateInputField(form, "NameInput", "Телефон или имя", {700, 72});
    name.GetComponent<RectTransform>()->SetAnchored({0, 1}, {30, -100}, {700, 72}, {0, 1});
    name.characterLimit = 32;
    InputField& password = CreateInputField(form, "PasswordInput", "Пароль", {700, 72});
    password.GetComponent<RectTransform>()->SetAnchored({0, 1}, {30, -190}, {700, 72}, {0, 1});
    password.contentType = ContentType::Password;

    Toggle& remember = CreateToggle(form, "RememberToggle", "Запомнить меня", {400, 56});
    remember.GetComponent<RectTransform>()->SetAnchored({0, 1}, {30, -280}, {400, 56}, {0, 1});
    Text& volumeLabel = CreateText(form, "VolumeLabel", "Громкость", 28, TextAnchor::MiddleLeft, {200, 40});
    volumeLabel.GetComponent<RectTransform>()->SetAnchored({0, 1}, {30, -356}, {200, 40}, {0, 1});
    Slider& volume = CreateSlider(form, "VolumeSlider", {440, 36});
    // Placed 2 units lower than the label because it is 4 units less high: 356 + 40 / 2 and 358 +
    // 36 / 2 both give a centre line at 376.
    volume.GetComponent<RectTransform>()->SetAnchored({0, 1}, {260, -358}, {440, 36}, {0, 1});
    volume.SetValueWithoutNotify(0.5f);

    Button& play = CreateButton(form, "PlayBtn", "Играть", {330, 84});
    // From here the rows are measured up from the bottom left corner: progress bar at 12 to 24,
    // status at 30 to 90, buttons at 110 to 194.
    play.GetComponent<RectTransform>()->SetAnchored({0, 0}, {30, 110}, {330, 84}, {0, 0});
    Button& busy = CreateButton(form, "BusyBtn", "Подождать", {330, 84});
    // The two buttons fill the row: 30 + 330 = 360, a gap of 40, then 400 + 330 = 730, which
    // leaves the same 30 units to the edge of the 760 wide panel.
    busy.GetComponent<RectTransform>()->SetAnchored({0, 0}, {400, 110}, {330, 84}, {0, 0});
    busy.GetComponent<Image>()->color = Color::Hex(0x6b7a99);
    Text& status = CreateText(form, "StatusText", "", 28, TextAnchor::MiddleLeft, {700, 60});
    status.GetComponent<RectTransform>()->SetAnchored({0, 0}, {30, 30}, {700, 60}, {0, 0});
    status.color = th.mutedText;
    Image& progress = CreateImage(form, "ProgressImage", th.accent, {700, 12}, ImageShape::RoundedRect);
    progress.GetComponent<RectTransform>()->SetAnchored({0, 0}, {30, 12}, {700, 12}, {0, 0});
    progress.cornerRadius = 6;
    progress.type = ImageType::Filled;
    // Read back from the slider so that the bar starts at the same 0.5; later changes arrive
    // through the onValueChanged listener.
    progress.fillAmount = volume.Value();

    ScrollRect& list = CreateScrollView(gallery, "GamesList", {420, 430});
    list.GetComponent<RectTransform>()->SetAnchored({1, 1}, {-30, -30}, {420, 430}, {1, 1});
    // Rows are made under the content object, the part that scrolls, and not under the list
    // itself.
    SceneObject& content = list.content->GetSceneObject();
    const char* games[] = {"Воздушный удар", "Пенальти", "Гробница", "Врата пришельцев", "Тренировка", "Турнир"};
    // Six rows of 80 units come to at least 480, more than the 430 of the view, so the list has
    // something to scroll.
    for (const char* g : games) {
        Image& row = CreateImage(content, "GamesListItem", Color::Hex(0x33415e), {0, 80}, ImageShape::RoundedRect);
        Text& t = CreateText(row.GetSceneObject(), "NameText", g, 30, TextAnchor::MiddleLeft);
        t.GetComponent<RectTransform>()->Stretch(20, 0, 20, 0);
        // The label lies over its row, so it must not take the pointer hits meant for the row.
        t.raycastTarget = false;
        Image& dot = CreateImage(row.GetSceneObject(), "Icon", th.accent, {36, 36}, ImageShape::Ellipse);
        dot.GetComponent<RectTransform>()->SetAnchored({1, 0.5f}, {-24, 0}, {36, 36}, {1, 0.5f});
    }

    SceneObject& waiting = engine::Instantiate(Base::WaitingPanel::Template(), &canvas, engine::Placement::KeepLocal);
    auto* waitingPanel = waiting.GetComponent<Base::WaitingPanel>();

    // Handles, not pointers: the gallery may be unloaded while a listener is still registered elsewhere.
    auto nameH = name.HandleAs<InputField>();
    auto statusH = status.HandleAs<Text>();
    auto rememberH = remember.HandleAs<Toggle>();
    auto volumeH = volume.HandleAs<Slider>();
    auto waitingH = waitingPanel->HandleAs<Base::WaitingPanel>();
    play.onClick.AddListener([nameH, statusH, rememberH, volumeH] {
        // All four widgets are needed for the line, so one that is gone drops the click. With
        // "Anna" typed, the toggle on and the slider untouched, the text reads "Игрок: Anna |
        // запомнить: да | громкость: 0.50".
        if (engine::Expected(!nameH || !statusH || !rememberH || !volumeH))
            return;
        statusH->text = fmt::format("Игрок: {} | запомнить: {} | громкость: {:.2f}", nameH->GetText(),
                                    rememberH->IsOn() ? "да" : "нет", volumeH->Value());
    });
    auto progressH = progress.HandleAs<Image>();
    volume.onValueChanged.AddListener([progressH](float v) {
        if (auto* p = progressH.Get())
            p->fillAmount = v;
    });
    busy.onClick.AddListener([waitingH] {
        if (auto* w = waitingH.Get())
            w->Show();
    });
    // Tapping the dimmed waiting panel hides it again.
    waiting.Find("Background")->AddComponent<Button>().onClick.AddListener([waitingH] {
        if (auto* w = waitingH.Get())
            w->Hide();
    });
}

} // namespace app
