// ArCameraDisabler: switches off the AR package's own camera object, a direct child named "ARCamera".
#pragma once
#include "engine/scene/component.h"

class ArCameraDisabler : public engine::Component {
protected:
    void Start() override;
};
