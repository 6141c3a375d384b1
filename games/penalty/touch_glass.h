// TouchGlass: the transparent surface over the whole screen that takes the penalty game's swipes. It records,
// class-wide, where a press began, how far the finger moved and when it was released, and tells the game when a
// release was a swipe; the game asks it for the swipe's direction and sideways curve.
#pragma once
#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace Penalty {

class TouchGlass : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IPointerUpHandler {
public:
    enum class Swipe : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

    /// Presses, drags and releases are ignored while false.
    static inline bool isEnabled = false;
    /// Swipe threshold in percent of the screen size.
    static inline float swipeSensitivity = 1.f;
    /// The threshold in pixels, set from the screen size when the surface first becomes active.
    static inline glm::vec2 responsiveness{0.f};
    // Screen pixels (origin bottom left); times are seconds of unscaled time when the event arrived.
    static inline glm::vec2 startPosition{0.f};
    static inline glm::vec2 endPosition{0.f};
    /// startPosition minus the latest drag position: x > 0 moved left, y > 0 moved down. Kept across presses.
    static inline glm::vec2 delta{0.f};
    static inline float distance = 0.f;
    // Kept in double: late in a session a float clock loses the precision of short presses.
    static inline double startTime = 0.0;
    static inline double stopTime = 0.0;
    static inline float touchDuration = 0.f;

    static void SetOnTouchStart(std::function<void()> action) { onTouchStart = std::move(action); }
    static void ClearOnTouchStart() { onTouchStart = nullptr; }
    static void SetOnSwipe(std::function<void()> action) { onSwipe = std::move(action); }
    static bool HasOnTouchStart() { return static_cast<bool>(onTouchStart); }
    static bool HasOnSwipe() { return static_cast<bool>(onSwipe); }
    /// Everything back to its initial value and no callbacks (each game scene starts and ends with this).
    static void ResetClassState();
    /// The threshold for a screen: a whole percent of each side, times the sensitivity.
    static glm::vec2 ResponsivenessFor(glm::ivec2 screen);

    /// From delta; a tie counts as horizontal.
    static Swipe GetSwipeDirection();
    static bool SwipeUp() { return GetSwipeDirection() == Swipe::Up; }
    static bool SwipeLeft() { return GetSwipeDirection() == Swipe::Left; }
    static bool SwipeRight() { return GetSwipeDirection() == Swipe::Right; }
    /// The drag's components that clear 1.5 times the threshold, 0 where they do not.
    static glm::vec2 Curve();

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    double Now() const;
    /// Runs a copy: the callback may replace or clear itself.
    static void Run(const std::function<void()>& action);
    static inline std::function<void()> onTouchStart;
    static inline std::function<void()> onSwipe;
};

} // namespace Penalty
