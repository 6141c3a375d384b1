// Help on the collections screen, kept beside the window rather than in it: the screen's cloud, the cloud of
// the first collection's row, and what opening help there does to the window.
#pragma once
#include <vector>

#include "engine/scene/scene_object.h"

namespace UI {
class CollectionsWindow;
class HelpCloud;

namespace CollectionsHelp {

/// The collection whose row carries the screen's row cloud.
inline constexpr int kHelpCollectionId = 1;

/// The screen's own cloud, added to the window's HelpClouds (so showing the window registers it).
void AddWindowClouds(CollectionsWindow& window);
/// A cloud on a collection row's item area; the row keeps the result in its HelpClouds.
HelpCloud& AddRowCloud(engine::SceneObject& row);
/// Activates (and so registers) a row's clouds, only for the collection with id 1.
void ActivateRowClouds(int collectionId, const std::vector<HelpCloud*>& clouds);
/// Help opened on this screen: the Common and Collection clouds, then the list's help mode.
void Open(CollectionsWindow* window);

} // namespace CollectionsHelp
} // namespace UI
