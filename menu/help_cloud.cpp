/*
 * Sets CloudText from Key on waking; an empty Key leaves it alone.
 */
#include "menu/help_cloud.h"

#include "core/localization.h"
#include "menu/ui_bind.h"

namespace UI {

void HelpCloud::Awake() {
    if (!Key.empty())
        Bind::SetText(CloudText, Base::Localization::Get(Key));
}

} // namespace UI
