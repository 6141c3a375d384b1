// TutorialController: shows the hint of each numbered menu event once, and remembers across runs which hints
// have been seen (settings key "TutorialSave").
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/base_behaviour.h"
#include "engine/core/json.h"
#include "engine/scene/scene_singleton.h"
#include "engine/scene/template.h"

namespace Base::Tutorial {

struct ItemData {
    int Id = 0;
    std::string Text; ///< localisation key
    bool Used = false;
};

struct TutorialSave {
    static constexpr const char* KEY = "TutorialSave";
    std::vector<int> State;
    static TutorialSave GetNewSave(int count) { return TutorialSave{std::vector<int>(static_cast<size_t>(count), 0)}; }
};
ENGINE_JSON_RECORD(TutorialSave, State)

class TutorialController : public engine::SceneSingleton<TutorialController, BaseBehaviour> {
public:
    static constexpr int SaveLenght = 3;

    /// The hints, in any order; each one's stored flag is the entry of `State` at its `Id`.
    std::vector<ItemData> Items;

    void Init(std::function<void(const ItemData&)> onEventReportedAction);
    void ReportEvent(int index);
    const TutorialSave& Save() const { return _save; }

    /// The controller as the root object creates it: the three menu hints, surviving scene loads.
    static engine::TemplatePtr MakeTemplate();

protected:
    /// Claims nothing: Init makes the newest controller the instance.
    void Awake() override { BaseBehaviour::Awake(); }
    void OnDestroy() override;

private:
    ItemData* GetItem(int id);

    TutorialSave _save;
    std::function<void(const ItemData&)> _onEventReportedAction;
};

} // namespace Base::Tutorial
