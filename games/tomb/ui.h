// UI: the tomb game's heads-up display: the bonus on offer, the steps walked out of all, and the get-prize
// button, hidden until a bonus is on offer.
#pragma once
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/scene_singleton.h"
#include "engine/ui/text.h"

namespace Sapper {

class UI : public engine::SceneSingleton<UI> {
public:
    engine::Handle<engine::ui::Text> bonusText;
    engine::Handle<engine::ui::Text> movesText;
    engine::Handle<engine::SceneObject> getPrizeBtn;

    void UpdateBonus(int value);
    void UpdateMoves(const std::string& text);
    void ShowGetPrizeBtn();

protected:
    void Start() override;
};

} // namespace Sapper
