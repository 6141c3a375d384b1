// The alien-gate game's templates: the gate, the alien ship with its two guns, the six effects (all registered
// under "alien_ship/prefab/"), and the HUD's info panel and crack image.
#pragma once
#include "engine/scene/template.h"

namespace quasoid {

/// Registers the eight templates the object hub loads; safe to call again.
void RegisterAlienShipTemplates();
engine::TemplatePtr MakePanelInfoTemplate();
engine::TemplatePtr MakeCrackTemplate();

} // namespace quasoid
