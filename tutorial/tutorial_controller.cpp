/*
 * Keeps a seen flag for each hint in two places: the item in memory and the saved State list,
 * which are joined by Id. Init copies the saved flags into Items, so Items must be filled first,
 * as the template does. ReportEvent goes the other way: it marks the item, saves the list, then
 * hands a copy of the item to the callback given to Init.
 */
#include "tutorial/tutorial_controller.h"

#include "base/extensions.h"
#include "base/settings.h"
#include "engine/core/guard.h"
#include "engine/scene/world.h"

namespace Base::Tutorial {

void TutorialController::Init(std::function<void(const ItemData&)> onEventReportedAction) {
    _onEventReportedAction = std::move(onEventReportedAction);
    auto stored = Settings::Load<TutorialSave>(TutorialSave::KEY);
    _save = stored ? *stored : TutorialSave::GetNewSave(SaveLenght);
    // Flags are kept by event number, the same way ReportEvent writes them, so the items' order does not matter.
    for (auto& item : Items) {
        // An Id outside the loaded list counts as not yet shown, so a stored list shorter than
        // Items is still readable.
        item.Used = item.Id >= 0 && static_cast<size_t>(item.Id) < _save.State.size() &&
                    _save.State[static_cast<size_t>(item.Id)] > 0;
    }
    TakeInstance();
    engine::SceneObject* root = &GetSceneObject();
    // The whole hierarchy has to survive a scene load, so climb to the topmost object and keep
    // that one.
    while (root->Parent())
        root = root->Parent();
    GetWorld().Scenes().DontDestroyOnLoad(*root);
}

void TutorialController::ReportEvent(int index) {
    ItemData* item = GetItem(index);
    if (engine::Expected(!item || item->Used))
        return;
    // Marked before the callback runs, so a nested report of the same event returns at the check
    // above.
    item->Used = true;
    if (index >= 0 && static_cast<size_t>(index) < _save.State.size()) {
        _save.State[static_cast<size_t>(index)] = 1;
        Settings::Save(TutorialSave::KEY, _save);
    }
    const ItemData shown = *item; // the callback may reach back into Items
    Extensions::SafeInvoke(_onEventReportedAction, shown);
}

ItemData* TutorialController::GetItem(int id) {
    for (auto& item : Items) {
        if (item.Id == id)
            return &item;
    }
    return nullptr;
}

void TutorialController::OnDestroy() {
    ReleaseInstance();
}

engine::TemplatePtr TutorialController::MakeTemplate() {
    return engine::MakeTemplate("TutorialController", [](engine::SceneObject& root) {
        auto& controller = root.AddComponent<TutorialController>();
        controller.Items = {
            {0, "tutorial_games", false}, {1, "tutorial_rates", false}, {2, "tutorial_collections", false}};
    });
}

} // namespace Base::Tutorial
