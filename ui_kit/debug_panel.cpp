#include "ui_kit/debug_panel.h"

#include "base/text_format.h"
#include "engine/device/app_version.h"
#include "engine/device/local_clock.h"
#include "engine/scene/world.h"
#include "ui_kit/ui_bind.h"

namespace UI {

void DebugPanel::OnEnable() {
    if (_versionShown)
        return;
    _versionShown = true;
    Bind::SetText(VersionText, Base::FormatText("{0} - version", engine::AppVersion()));
}

void DebugPanel::Update() {
    _timeToUpdate += GetWorld().GetTime().DeltaTime();
    if (_timeToUpdate <= 1.f)
        return;
    _timeToUpdate = 0.f;
    Bind::SetText(ClientTimeText, Base::FormatText("{0} - ClientTime", engine::LocalClock::NowText()));
    GetSceneObject().GetTransform().SetAsLastSibling(); // drawn above every other panel
}

} // namespace UI
