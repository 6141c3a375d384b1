#include "menu/collections/collections_help.h"

#include "engine/core/guard.h"
#include "menu/collections/collections_window.h"
#include "menu/help/help_clouds.h"
#include "menu/help/help_controller.h"

namespace UI::CollectionsHelp {

void AddWindowClouds(CollectionsWindow& window) {
    // The player panel's clouds run along the top (two rows of them upright): wide, the reward cloud stands right
    // of the first row's item cloud below them; upright, under the item cloud, which sits on the row's items.
    constexpr glm::vec2 top{0.5f, 1.f};
    window.HelpClouds.push_back(&HelpClouds::Place(window.GetSceneObject(), HelpWindowType::Collection,
                                                   "help_collection_reward", {top, {390, -370}}, {top, {0, -850}},
                                                   {420, 150}));
}

HelpCloud& AddRowCloud(engine::SceneObject& row) {
    constexpr glm::vec2 mid{0.5f, 0.5f};
    return HelpClouds::Place(row, HelpWindowType::Collection, "help_collection_item", {mid, {0, 0}}, {mid, {0, -140}});
}

void ActivateRowClouds(int collectionId, const std::vector<HelpCloud*>& clouds) {
    if (engine::Expected(collectionId != kHelpCollectionId))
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
