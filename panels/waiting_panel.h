// WaitingPanel: the busy indicator shown while a server request runs: a dimmed full-screen window over every
// other canvas with an image that keeps turning 180 degrees a second, however often the panel is shown.
#pragma once
#include "base/base_behaviour.h"
#include "engine/scene/handle.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"

namespace Base {

class WaitingPanel : public BaseBehaviour {
public:
    /// The image that spins while the panel is shown.
    engine::Handle<engine::ui::Image> ProgressImage;

    /// Starts the spin (unless it already runs) and shows the window.
    virtual void Show();
    /// Hides the window; the spin keeps its phase and continues at the next show.
    virtual void Hide();
    /// True while the panel's own object is active.
    bool IsShow() const;
    /// Degrees turned since the spin started.
    float SpinAngle() const { return _spinAngle; }

    /// The panel's template ("WaitingPanel": dim background and "ProgressImage"), inactive until shown.
    static const engine::TemplatePtr& Template();

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyAngle();
    bool _spinning = false;
    float _spinTime = 0.f;
    float _baseAngle = 0.f;
    float _spinAngle = 0.f;
};

} // namespace Base
