#include "menu/collections/collections_help.h"

#include "menu/collections/collections_window.h"
#include "menu/help/help_clouds.h"
#include "menu/help/help_controller.h"

namespace UI::CollectionsHelp {

void AddWindowClouds(CollectionsWindow& window) {
    window.HelpClouds.push_back(&HelpClouds::Place(window.GetSceneObject(), HelpWindowType::Collection,
                                                   "help_collection_reward", {0.5f, 1.f}, {0, -340}, {420, 150}));
}

HelpCloud& AddRowCloud(engine::SceneObject& row) {
    return HelpClouds::Place(row, HelpWindowType::Collection, "help_collection_item", {0.5f, 0.5f}, {0, 0});
}

void ActivateRowClouds(int collectionId, const std::vector<HelpCloud*>& clouds) {
    if (collectionId != kHelpCollectionId)
        return;
    for (HelpCloud* cloud : clouds) {
        if (cloud)
            cloud->Activate();
    }
}

void Open(CollectionsWindow* window) {
    Base::HelpController::Instance().Show(HelpWindowType::Collection);
    // The list's help mode (its scroll to the top) belongs to the window.
    if (window)
        window->ActivateHelpMode();
}

} // namespace UI::CollectionsHelp
