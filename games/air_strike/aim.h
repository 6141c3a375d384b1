// Aim: the marker under the finger. It fills in half a second (the shortest press that fires) and goes away
// when the press ends: at once when still filling, 0.3 s later when full. Going away puts it aside inactive; the
// fighter shows the same marker for the next press.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace Exterminator {

class Aim : public engine::Component {
public:
    static constexpr float TIME = 0.5f;
    /// How long a full marker stays after the press ends.
    static constexpr float HIDE_DELAY = 0.3f;
    /// A marker is on screen (at most one exists).
    static inline bool isActive = false;
    bool isAnimating = false;

    void Show();
    void Hide();
    /// The fill image ("Fill"); null when the template has none.
    engine::ui::Image* FillImage() const { return _fill.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnFilled();
    engine::Handle<engine::ui::Image> _fill;
    int _showing = 0;     // counts showings, so a stale fill is told apart
    float _hideIn = -1.f; // seconds until a full marker goes; negative while it stays
};

} // namespace Exterminator
