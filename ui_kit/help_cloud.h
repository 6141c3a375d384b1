// HelpCloud: one explanation bubble placed by the designer on a window, the player panel or a list row. It
// belongs to one screen, localises its title and description once, and registers itself with the help
// controller when its owner is first shown; help then fades it in and out.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "base/base_behaviour.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace UI {

/// The screens help knows: `Common` clouds show on every screen.
enum class HelpWindowType : int32_t { Common = 0, Games = 1, Collection = 2 };

class HelpCloud : public Base::BaseBehaviour {
public:
    /// Where a cloud goes once activated; set by the help controller when it is created (the controller sits
    /// above this kit, so the kit only knows this door).
    static inline std::function<void(HelpCloud&)> RegisterAction;

    HelpWindowType Window = HelpWindowType::Common;
    engine::ui::CanvasGroup* OpacityGroup = nullptr;
    engine::ui::Text* Title = nullptr;       ///< optional
    engine::ui::Text* Description = nullptr; ///< optional
    std::string TitleKey;
    std::string DescriptionKey;

    /// Once per cloud: localises the texts that exist, then registers the cloud; later calls do nothing.
    void Activate();
    bool Activated() const { return _activated; }
    /// Opacity 0, activate, fade in over `time` seconds.
    void Show(float time);
    /// Fade out over `time` seconds from the current opacity; the cloud is inactive when the fade ends.
    void Hide(float time);
    float Opacity() const;

    /// A cloud under `parent` (inactive until help shows it): a rounded bubble with a title and a description,
    /// `size` in the parent's units, centred at `position` from the parent's centre.
    static HelpCloud& Build(engine::SceneObject& parent, HelpWindowType window, const std::string& titleKey,
                            const std::string& descriptionKey, glm::vec2 position, glm::vec2 size = {360.f, 150.f});

private:
    bool _activated = false;
    engine::Tween _tweener;
};

} // namespace UI
