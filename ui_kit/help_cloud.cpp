#include "ui_kit/help_cloud.h"

#include "base/localization.h"
#include "ui_kit/ui_bind.h"

namespace UI {

void HelpCloud::Awake() {
    if (!Key.empty())
        Bind::SetText(CloudText, Base::Localization::Get(Key));
}

} // namespace UI
