/*
 * Assembles ready-made widget trees out of scene objects and UI components. Builders stack: a
 * plain object with a rectangle is the base, images and text add a graphic to it, and the larger
 * widgets combine those, then wire the parts into the main component through handles. Colours,
 * radii and font sizes are copied from one shared theme at build time, so later theme changes
 * leave existing widgets as they are.
 */
#include "engine/ui/ui_factory.h"

#include "engine/scene/world.h"

namespace engine::ui {

Theme& DefaultTheme() {
    // Created on first use and shared by all callers; the reference is writable, so an edit
    // affects whatever is built next.
    static Theme theme;
    return theme;
}

SceneObject& CreateCanvas(World& world, std::string name, int sortingOrder, Scene* scene) {
    SceneObject& o = scene ? scene->CreateObject(std::move(name)) : world.CreateObject(std::move(name));
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
}

SceneObject& CreateUIObject(SceneObject& parent, std::string name) {
    SceneObject& o = parent.CreateChild(std::move(name));
    o.AddComponent<RectTransform>();
    return o;
}

Image& CreateImage(SceneObject& parent, std::string name, Color color, glm::vec2 size, ImageShape shape) {
    SceneObject& o = CreateUIObject(parent, std::move(name));
    // The rectangle already exists here because the base builder adds it, so the lookup needs no
    // null check.
    o.GetComponent<RectTransform>()->sizeDelta = size;
    Image& img = o.AddComponent<Image>();
    img.color = color;
    img.shape = shape;
    img.cornerRadius = DefaultTheme().radius;
    return img;
}

Image& CreatePanel(SceneObject& parent, std::string name, Color color) {
    Image& img = CreateImage(parent, std::move(name), color);
    // Replaces the default centred placement, so the size given by the image builder does not
    // matter.
    img.GetComponent<RectTransform>()->Stretch();
    return img;
}

Text& CreateText(SceneObject& parent, std::string name, std::string text, float fontSize, TextAnchor alignment,
                 glm::vec2 size) {
    SceneObject& o = CreateUIObject(parent, std::move(name));
    o.GetComponent<RectTransform>()->sizeDelta = size;
    Text& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = DefaultTheme().text;
    return t;
}

Button& CreateButton(SceneObject& parent, std::string name, std::string label, glm::vec2 size) {
    const Theme& th = DefaultTheme();
    Image& bg = CreateImage(parent, std::move(name), th.button, size, ImageShape::RoundedRect);
    // The button sits on the background's own object, so the returned component, the image and the
    // rectangle share one scene object.
    SceneObject& o = bg.GetSceneObject();
    Button& b = o.AddComponent<Button>();
    Text& t = CreateText(o, "Text", std::move(label), th.fontSize, TextAnchor::MiddleCenter);
    // Margins on all four sides keep the label off the rounded edge: a 320 x 80 button leaves 296
    // x 72 for text, and best fit shrinks a longer label into that.
    t.GetComponent<RectTransform>()->Stretch(12, 4, 12, 4);
    t.color = th.buttonText;
    t.bold = true;
    t.display = true;
    t.bestFit = true;
    // The label covers most of the button, so it is left out of pointer hits and the background
    // receives them.
    t.raycastTarget = false;
    return b;
}

Toggle& CreateToggle(SceneObject& parent, std::string name, std::string label, glm::vec2 size) {
    const Theme& th = DefaultTheme();
    SceneObject& o = CreateUIObject(parent, std::move(name));
    o.GetComponent<RectTransform>()->sizeDelta = size;
    Toggle& toggle = o.AddComponent<Toggle>();
    // All parts scale from the height: 60 gives a box of 48 with corner radius 9.6, a check mark
    // of 28.8, and a label starting at 48 + 16 = 64.
    const float box = size.y * 0.8f;
    Image& bg = CreateImage(o, "Background", th.field, {box, box}, ImageShape::RoundedRect);
    bg.cornerRadius = box * 0.2f;
    // Anchor and pivot are both at the left middle, so the box touches the left edge and stays
    // vertically centred if the row changes height.
    bg.GetComponent<RectTransform>()->SetAnchored({0.f, 0.5f}, {0.f, 0.f}, {box, box}, {0.f, 0.5f});
    Image& check =
        CreateImage(bg.GetSceneObject(), "Checkmark", th.accent, {box * 0.6f, box * 0.6f}, ImageShape::RoundedRect);
    check.cornerRadius = box * 0.12f;
    check.raycastTarget = false;
    Text& t = CreateText(o, "Label", std::move(label), th.fontSize, TextAnchor::MiddleLeft);
    t.GetComponent<RectTransform>()->Stretch(box + 16.f, 0.f, 0.f, 0.f); // the label takes taps too
    toggle.targetGraphic = bg.HandleAs<Graphic>();
    // This is the graphic the toggle enables and disables with its state; the background stays
    // visible in both states.
    toggle.graphic = check.HandleAs<Graphic>();
    return toggle;
}

InputField& CreateInputField(SceneObject& parent, std::string name, std::string placeholder, glm::vec2 size) {
    const Theme& th = DefaultTheme();
    Image& bg = CreateImage(parent, std::move(name), th.field, size, ImageShape::RoundedRect);
    bg.cornerRadius = th.radius * 0.6f;
    SceneObject& o = bg.GetSceneObject();
    InputField& field = o.AddComponent<InputField>();
    Text& hint = CreateText(o, "Placeholder", std::move(placeholder), th.fontSize, TextAnchor::MiddleLeft);
    // Same margins, font size and alignment as the typed text below, so the hint stands exactly
    // where the input will appear.
    hint.GetComponent<RectTransform>()->Stretch(18, 6, 18, 6);
    hint.color = th.mutedText;
    hint.wrap = false;
    hint.raycastTarget = false;
    Text& text = CreateText(o, "Text", "", th.fontSize, TextAnchor::MiddleLeft);
    text.GetComponent<RectTransform>()->Stretch(18, 6, 18, 6);
    text.color = th.fieldText;
    // Wrapping is off, so the content stays on one line however long it gets, instead of breaking
    // at the field's width.
    text.wrap = false;
    text.raycastTarget = false;
    field.textComponent = text.HandleAs<Text>();
    field.placeholder = hint.HandleAs<Graphic>();
    return field;
}

Slider& CreateSlider(SceneObject& parent, std::string name, glm::vec2 size) {
    const Theme& th = DefaultTheme();
    SceneObject& o = CreateUIObject(parent, std::move(name));
    o.GetComponent<RectTransform>()->sizeDelta = size;
    Slider& slider = o.AddComponent<Slider>();
    Image& track = CreateImage(o, "Background", th.track, size, ImageShape::RoundedRect);
    track.cornerRadius = size.y * 0.25f;
    // A quarter of the height is cut from top and bottom: a 40-high slider gets a 20-high track,
    // and the radius of 10 makes its ends fully round.
    track.GetComponent<RectTransform>()->Stretch(0, size.y * 0.25f, 0, size.y * 0.25f);
    SceneObject& fillArea = CreateUIObject(o, "Fill Area");
    // Must match the track's insets, or the fill would not line up with it.
    fillArea.GetComponent<RectTransform>()->Stretch(0, size.y * 0.25f, 0, size.y * 0.25f);
    Image& fill = CreateImage(fillArea, "Fill", th.accent, size, ImageShape::RoundedRect);
    fill.cornerRadius = size.y * 0.25f;
    fill.raycastTarget = false;
    SceneObject& handleArea = CreateUIObject(o, "Handle Slide Area");
    handleArea.GetComponent<RectTransform>()->Stretch();
    Image& handle = CreateImage(handleArea, "Handle", th.field, {size.y, size.y}, ImageShape::Ellipse);
    // Anchored to the left edge and stretched over the full height. The height delta is therefore
    // 0, while the width equals the slider's height, which makes the ellipse a circle: 40 x 40 by
    // default.
    handle.GetComponent<RectTransform>()->anchorMin = {0.f, 0.f};
    handle.GetComponent<RectTransform>()->anchorMax = {0.f, 1.f};
    handle.GetComponent<RectTransform>()->sizeDelta = {size.y, 0.f};
    handle.raycastTarget = false;
    slider.fillRect = Handle<RectTransform>(fill.GetComponent<RectTransform>());
    slider.handleRect = Handle<RectTransform>(handle.GetComponent<RectTransform>());
    // The handle is the target graphic though it takes no pointer hits itself.
    slider.targetGraphic = handle.HandleAs<Graphic>();
    // The track takes the pointer for the whole slider.
    track.raycastTarget = true;
    return slider;
}

ScrollRect& CreateScrollView(SceneObject& parent, std::string name, glm::vec2 size) {
    const Theme& th = DefaultTheme();
    Image& bg = CreateImage(parent, std::move(name), th.panel, size, ImageShape::RoundedRect);
    SceneObject& o = bg.GetSceneObject();
    ScrollRect& scroll = o.AddComponent<ScrollRect>();
    // Transparent, so the panel behind shows through; the mask goes on this inset object rather
    // than on the panel, which keeps rows 8 units inside the border.
    Image& viewport = CreateImage(o, "Viewport", Color::Clear());
    viewport.GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    viewport.GetSceneObject().AddComponent<RectMask>();
    SceneObject& content = CreateUIObject(viewport.GetSceneObject(), "Content");
    auto* crt = content.GetComponent<RectTransform>();
    // Anchored across the top edge with its pivot there too, so the content follows the viewport's
    // width and grows downwards as rows are added. The zero height is only a start, since the
    // layout group fits it to the rows.
    crt->anchorMin = {0.f, 1.f};
    crt->anchorMax = {1.f, 1.f};
    crt->pivot = {0.5f, 1.f};
    crt->sizeDelta = {0.f, 0.f};
    auto& list = content.AddComponent<VerticalLayoutGroup>();
    list.fitContent = true;
    list.spacing = 8.f;
    list.padding = {8.f, 8.f, 8.f, 8.f};
    scroll.content = Handle<RectTransform>(crt);
    scroll.viewport = Handle<RectTransform>(viewport.GetComponent<RectTransform>());
    crt->drivenBy = scroll.GetHandle();
    return scroll;
}

} // namespace engine::ui
