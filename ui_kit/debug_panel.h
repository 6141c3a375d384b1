// DebugPanel: a diagnostic overlay with the application version and the client clock, kept on top.
#pragma once
#include "base/base_behaviour.h"
#include "engine/scene/template.h"

namespace engine::ui {
class Text;
}

namespace UI {

class DebugPanel : public Base::BaseBehaviour {
public:
    engine::ui::Text* VersionText = nullptr;
    engine::ui::Text* ClientTimeText = nullptr;

    /// The overlay: two small lines in the bottom-left corner that never take a tap.
    static engine::TemplatePtr MakeTemplate();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _timeToUpdate = 0.f;
    bool _versionShown = false;
};

} // namespace UI
