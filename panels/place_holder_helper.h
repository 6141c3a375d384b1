// PlaceHolderHelper: keeps a text's enabled flag in step with an image's, every frame, when both are set.
#pragma once
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Base {

class PlaceHolderHelper : public engine::Component {
public:
    engine::Handle<engine::ui::Image> TargetForWatch;
    engine::Handle<engine::ui::Text> TargetForControl;

protected:
    void Update() override {
        engine::ui::Image* watch = TargetForWatch.Get();
        engine::ui::Text* control = TargetForControl.Get();
        if (watch && control && control->Enabled() != watch->Enabled())
            control->SetEnabled(watch->Enabled());
    }
};

} // namespace Base
