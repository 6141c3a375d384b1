// The data of guided tutorial steps as the designer places them in a scene: a holder with its steps, each step
// pointing at a scene element with a prompt rectangle and a text. Nothing in the client drives them yet.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/base_behaviour.h"
#include "engine/render/draw_list.h"

namespace Tutorial {

enum class TutorialStepType : int32_t { WindowInteraction = 0, ItemInteraction = 1, Message = 2 };

struct TutorialHolderItem {
    int Id = 0;
    /// The element the step points at (a window or one of its rows); not owned.
    engine::SceneObject* InteractionTarget = nullptr;
    /// Where the step's prompt goes, in screen pixels.
    engine::ScreenRect CloudRect;
    std::string Text;
    TutorialStepType Type = TutorialStepType::Message;
};

/// The steps of one window, in the designer's order.
class TutorialWindowHolder : public Base::BaseBehaviour {
public:
    std::vector<TutorialHolderItem> Steps;
};

} // namespace Tutorial
