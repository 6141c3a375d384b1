// TouchGlass: the transparent surface over the whole screen that takes the air-strike game's presses. It records
// where and when a press began and how long it lasted, class-wide, and tells the fighter when a press starts
// and ends.
#pragma once
#include <functional>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Exterminator {

class TouchGlass : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IPointerUpHandler {
public:
    enum class Swipe : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    // Screen pixels (origin bottom left); times are seconds of unscaled time when the event arrived.
    static inline bool isEnabled = false;
    static inline glm::vec2 startPosition{0.f};
    static inline glm::vec2 endPosition{0.f};
    // Kept in double: late in a session a float clock would lose the precision that tells 0.49 s from 0.5 s.
    static inline double startTime = 0.0;
    static inline double stopTime = 0.0;
    static inline float touchDuration = 0.f;
    /// startPosition minus the latest drag position.
    static inline glm::vec2 delta{0.f};
    static inline float distance = 0.f;

    static void SetOnTouchStart(std::function<void()> action) { onTouchStart = std::move(action); }
    static void ClearOnTouchStart() { onTouchStart = nullptr; }
    static void SetOnTouchEnd(std::function<void()> action) { onTouchEnd = std::move(action); }
    static void ClearOnTouchEnd() { onTouchEnd = nullptr; }
    static bool HasOnTouchStart() { return static_cast<bool>(onTouchStart); }
    static bool HasOnTouchEnd() { return static_cast<bool>(onTouchEnd); }
    /// Everything back to its initial value and no callbacks (each game scene starts with this).
    static void ResetClassState();

    /// The direction of the latest drag; a tie counts as horizontal.
    static Swipe GetSwipeDirection();

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    double Now() const;
    static inline std::function<void()> onTouchStart;
    static inline std::function<void()> onTouchEnd;
};

} // namespace Exterminator
