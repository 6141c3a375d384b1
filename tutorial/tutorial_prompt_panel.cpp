/*
 * Writes a step's text into the label, if one is set, and moves the panel over the step's
 * rectangle.
 */
#include "tutorial/tutorial_prompt_panel.h"

#include "engine/ui/text.h"
#include "tutorial/tutorial_placement.h"
#include "tutorial/tutorial_steps.h"

namespace Tutorial {

void TutorialPromptPanel::Set(const TutorialHolderItem& item) {
    if (promptText)
        promptText->text = item.Text;
    PlaceOver(GetSceneObject(), RectToScreenSpace(item.CloudRect));
}

} // namespace Tutorial
