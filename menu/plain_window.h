// PlainWindow: a window with a card, a title, an "in development" line and a back button that hides it; the
// layout of the windows whose screens are still to come.
#pragma once
#include <string>

#include "base/localization.h"
#include "ui_kit/widgets.h"

namespace UI {

template <class T>
T& PlainWindow(engine::SceneObject& parent, const std::string& name, const std::string& titleKey, bool dim = true) {
    using namespace Widgets;
    engine::SceneObject& root = WindowRoot(parent, name, dim);
    auto& window = root.AddComponent<T>();
    auto& card = Card(root, "Card", {900, 480}, {0, -40});
    Label(card.GetSceneObject(), "TitleText", Base::Localization::Get(titleKey), 40, {0, 180}, {800, 60}).bold = true;
    Label(card.GetSceneObject(), "InDevelopText", Base::Localization::Get("in_develop"), 30, {0, 20}, {800, 60}).color =
        Palette::Muted;
    auto* self = &window;
    ActionButton(card.GetSceneObject(), "Hide", Base::Localization::Get("back"), {0, -170}, {260, 70},
                 Palette::Secondary)
        .onClick.AddListener([self] { self->Hide(); });
    return window;
}

} // namespace UI
