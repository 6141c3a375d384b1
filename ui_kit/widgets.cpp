/*
 * Creates and places the menu's common interface parts. Builders make an element through the
 * toolkit's factory, style it from the palette and position it with Place(), which goes through
 * RectOf(). Cards can also adapt to the screen: FitCard() hands the card to a CardGrid on the
 * window, and ReflowCard() adds an OrientationLayout that changes the size this grid works with.
 */
#include "ui_kit/widgets.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_controller.h"
#include "ui_kit/card_grid.h"
#include "ui_kit/orientation_layout.h"

namespace UI::Widgets {

// Adds the RectTransform when the object has none, so callers always get a valid reference, but
// asking can change the object.
engine::ui::RectTransform& RectOf(engine::SceneObject& object) {
    auto* rect = object.GetComponent<engine::ui::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::ui::RectTransform>();
}

void Place(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    RectOf(object).SetAnchored(anchor, position, size, pivot);
}

void PlaceChild(engine::SceneObject& root, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                glm::vec2 pivot) {
    if (engine::SceneObject* o = root.Find(name))
        Place(*o, anchor, position, size, pivot);
}

engine::SceneObject& WindowRoot(engine::SceneObject& parent, const std::string& name, bool dim) {
    engine::SceneObject& root = engine::ui::CreateUIObject(parent, name);
    RectOf(root).Stretch();
    // The backdrop is the root's first child, so content added later lies in front of it.
    if (dim)
        engine::ui::CreatePanel(root, "Backdrop", Palette::Shade);
    root.SetActive(false);
    return root;
}

engine::ui::Image& Card(engine::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 position) {
    auto& card = engine::ui::CreateImage(parent, name, Palette::Card, size, engine::ui::ImageShape::RoundedRect);
    card.cornerRadius = 24.f;
    Place(card.GetSceneObject(), {0.5f, 0.5f}, position, size);
    return card;
}

// Reads the card's current size and offset, so place the card first. Each call adds another
// CardGrid to the window, so call it once per window.
void FitCard(engine::SceneObject& window, engine::ui::Image& card, float margin) {
    engine::ui::RectTransform& rt = RectOf(card.GetSceneObject());
    auto& fit = window.AddComponent<CardGrid>();
    fit.cardSize = rt.sizeDelta;
    fit.maxScale = 1.f;
    fit.spacing = 0.f;
    // The grid centres the card in its insets: an offset becomes twice as much margin on the other side.
    const float y = rt.anchoredPosition.y;
    // With margin 24 and y = 30 the second inset becomes 24 + 60 = 84 and the fourth stays 24; the
    // free area's centre shifts by half of the extra 60, which is the 30 wanted. A negative y
    // widens the fourth instead.
    fit.insets = {margin, margin + std::max(0.f, 2.f * y), margin, margin + std::max(0.f, -2.f * y)};
    fit.Adopt(card.GetSceneObject());
}

void ReflowCard(engine::SceneObject& window, engine::ui::Image& card, glm::vec2 wideSize, glm::vec2 tallSize,
                std::function<void(bool tall)> place) {
    // Must come before FitCard(), which copies this size into the grid.
    RectOf(card.GetSceneObject()).sizeDelta = wideSize;
    FitCard(window, card);
    auto* fit = window.GetComponent<CardGrid>();
    engine::SceneObject* c = &card.GetSceneObject();
    // The callback keeps raw pointers to the grid and the card, so the card must live as long as
    // the window. It first runs in the first layout pass, whatever the shape.
    OrientationLayout::AddTo(window, [fit, c, wideSize, tallSize, place = std::move(place)](bool tall) {
        const glm::vec2 size = tall ? tallSize : wideSize;
        RectOf(*c).sizeDelta = size;
        // The grid holds its own copy of the size, so both must change together. The parts are
        // placed last, once the card has its new size.
        if (fit)
            fit->cardSize = size;
        if (place)
            place(tall);
    });
}

engine::ui::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text, float fontSize,
                        glm::vec2 position, glm::vec2 size, engine::TextAnchor align) {
    auto& label = engine::ui::CreateText(parent, name, text, fontSize, align, size);
    label.color = Palette::Text;
    // Text would otherwise catch taps meant for the element beneath it.
    label.raycastTarget = false;
    Place(label.GetSceneObject(), {0.5f, 0.5f}, position, size);
    return label;
}

// Only the pointer is captured, so key must outlive the button; a string literal such as kTapSound
// does.
void TapSound(engine::ui::Button& button, const char* key) {
    button.onClick.AddListener([key] { Base::Audio::AudioController::SoundPlay(key); });
}

engine::ui::Button& ActionButton(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                 glm::vec2 position, glm::vec2 size, engine::Color color) {
    auto& button = engine::ui::CreateButton(parent, name, label, size);
    if (auto* image = button.GetSceneObject().GetComponent<engine::ui::Image>())
        image->color = color;
    Place(button.GetSceneObject(), {0.5f, 0.5f}, position, size);
    // Registered before the caller can add a listener of its own, so the sound comes first.
    TapSound(button);
    return button;
}

engine::ui::Image& Picture(engine::SceneObject& parent, const std::string& name, engine::Color color, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size) {
    auto& image = engine::ui::CreateImage(parent, name, color, size);
    image.raycastTarget = false;
    Place(image.GetSceneObject(), anchor, position, size);
    return image;
}

engine::ui::Image& Picture(engine::SceneObject& parent, const std::string& name, engine::SpritePtr sprite,
                           glm::vec2 position, glm::vec2 size, engine::Color color) {
    auto& image = engine::ui::CreateImage(parent, name, color, size);
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    Place(image.GetSceneObject(), {0.5f, 0.5f}, position, size);
    return image;
}

engine::ui::Text& LeftLabel(engine::SceneObject& parent, const std::string& name, float fontSize, glm::vec2 leftCentre,
                            glm::vec2 size) {
    auto& text = Label(parent, name, "", fontSize, leftCentre, size, engine::TextAnchor::MiddleLeft);
    // Label() centred the box on the point; the new pivot puts its left edge there. At x = -280
    // with width 200 it spans -280 to -80 instead of -380 to -180.
    Place(text.GetSceneObject(), {0.5f, 0.5f}, leftCentre, size, {0.f, 0.5f});
    return text;
}

// Relies on the label being a child named "Text"; returns null when that child or its Text
// component is absent, so check the result.
engine::ui::Text* ButtonLabel(engine::ui::Button& button) {
    engine::SceneObject* text = button.GetSceneObject().Find("Text");
    return text ? text->GetComponent<engine::ui::Text>() : nullptr;
}

} // namespace UI::Widgets
