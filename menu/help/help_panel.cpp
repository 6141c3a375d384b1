// The help overlay: for now an empty panel that opens nothing.
#include "menu/help/help_panel.h"

#include "ui_kit/widgets.h"

namespace UI {

void HelpPanel::Open(WindowType type) {
    (void)type;
}

HelpPanel& HelpPanel::Build(engine::SceneObject& parent) {
    engine::SceneObject& root = Widgets::WindowRoot(parent, "HelpPanel");
    return root.AddComponent<HelpPanel>();
}

} // namespace UI
