/*
 * Writes the HUD texts and switches the prize button through handles, so a call whose widget is
 * gone changes nothing; Start hides the button until ShowGetPrizeBtn.
 */
#include "games/tomb/ui.h"

#include "engine/scene/scene_object.h"

namespace Sapper {

void UI::Start() {
    if (engine::SceneObject* b = getPrizeBtn.Get())
        b->SetActive(false);
}

void UI::UpdateBonus(int value) {
    if (engine::ui::Text* t = bonusText.Get())
        t->text = std::to_string(value);
}

void UI::UpdateMoves(const std::string& text) {
    if (engine::ui::Text* t = movesText.Get())
        t->text = text;
}

void UI::ShowGetPrizeBtn() {
    if (engine::SceneObject* b = getPrizeBtn.Get())
        b->SetActive(true);
}

} // namespace Sapper
