// StadiumCamera: keeps the goal and the ball in view on any screen shape: the orthographic camera shows at least
// `halfHeight` above and below its centre and at least `halfWidth` to each side.
#pragma once
#include "engine/scene/component.h"

namespace Penalty {

class StadiumCamera : public engine::Component {
public:
    float halfWidth = 4.1f;
    float halfHeight = 5.4f;

protected:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

} // namespace Penalty
