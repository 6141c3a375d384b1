// Aim: the marker under the finger. It fills in half a second (the shortest press that fires) and goes away
// when the press ends: at once when still filling, 0.3 s later when full.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace Exterminator {

class Aim : public engine::Component {
public:
    static constexpr float TIME = 0.5f;
    /// A marker is on screen (at most one exists).
    static inline bool isActive = false;
    bool isAnimating = false;

    void Show();
    void Hide();
    /// The fill image ("Fill"); null when the template has none.
    engine::ui::Image* FillImage() const { return _fill.Get(); }

protected:
    void Awake() override;

private:
    void OnFilled();
    engine::Handle<engine::ui::Image> _fill;
};

} // namespace Exterminator
