// Tweens: timed changes of a value over an eased progress clamped to 0..1, bound to an owner (a scene object or a
// component) and dropped silently, with no callback, when the owner is destroyed. Handles are cheap values that
// stay safe after the tween ends. Sequences place tweens, intervals and callbacks on one timeline.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace engine {

class World;

/// What a tween is bound to. Default: nothing (it lives until it completes or is killed).
class TweenOwner {
public:
    TweenOwner() = default;
    TweenOwner(SceneObject& object);
    TweenOwner(Component& component);
    /// A handle that is already null binds a tween that dies on its first step.
    template <class T> TweenOwner(const Handle<T>& handle) : _handle(handle.template As<Object>()), _bound(true) {
        _world = WorldOf(_handle);
    }

    const Handle<Object>& GetHandle() const { return _handle; }
    bool Bound() const { return _bound; }
    /// The owner's world, or the current one.
    World& GetWorld() const;

private:
    static World* WorldOf(const Handle<Object>& handle);
    Handle<Object> _handle;
    bool _bound = false;
    World* _world = nullptr;
};

/// A handle to a tween (or a sequence). Setters return the handle for chaining; set them in the frame the tween
/// is made, before it starts. Every call is harmless once the tween is gone.
class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : _core(core) {}

    /// Waiting or running: not completed, not killed, owner alive.
    bool IsActive() const;

    Tween& SetEase(Ease ease);
    /// Seconds before the first pass (once, not before every loop).
    Tween& SetDelay(float seconds);
    /// loops < 0: endless. The default is one pass.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// true: runs on unscaled time, so it keeps going while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    /// The end value is an offset from the start value (value tweens and moves).
    Tween& SetRelative(bool relative = true);
    /// Runs once, after the last pass. Never runs when killed without completing or when the owner dies.
    Tween& OnComplete(std::function<void()> callback);
    /// Runs after every applied step.
    Tween& OnUpdate(std::function<void()> callback);

    /// Stops the tween. With complete, it first jumps to its end values (the end of the pass under way when
    /// endless) and fires OnComplete.
    void Kill(bool complete = false);

    /// Engine internal: the state behind the handle, or null.
    std::shared_ptr<detail::TweenCore> Core() const { return _core.lock(); }

protected:
    std::weak_ptr<detail::TweenCore> _core;
};

/// Tweens and callbacks on one timeline. A tween placed in a sequence is driven by it: its own update flag is
/// ignored and its delay keeps its place on the timeline. The timeline itself always runs linearly.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::SequenceCore>& core) : Tween(core) {}

    /// At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    /// At the start of the last tween placed.
    Sequence& Join(const Tween& tween);
    /// At a time of the timeline.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    /// Moves everything placed so far later by that much.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    /// Length of one pass of the timeline.
    float Duration() const;

    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Chain(Tween::SetLoops(loops, type)); }
    Sequence& SetUpdate(bool unscaledTime) { return Chain(Tween::SetUpdate(unscaledTime)); }
    Sequence& OnComplete(std::function<void()> callback) { return Chain(Tween::OnComplete(std::move(callback))); }

private:
    Sequence& Chain(Tween&) { return *this; }
    std::shared_ptr<detail::SequenceCore> SeqCore() const;
    void PlaceTween(double start, const Tween& tween);
};

/// An empty sequence that starts with the next tween phase.
Sequence MakeSequence(TweenOwner owner = {});
/// Hands the eased progress 0..1 to apply every frame.
Tween TweenProgress(TweenOwner owner, float duration, std::function<void(float eased)> apply);
/// From a given value to another (fades, fill amounts, volumes).
Tween TweenFloat(TweenOwner owner, float from, float to, float duration, std::function<void(float)> setter);
/// A colour (r, g, b, a) from a given value to another.
Tween TweenColor(TweenOwner owner, glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter);
/// Reads the start value when the delay is over, then moves it to end (or by end, when relative).
/// T: float or a glm vector.
template <class T>
Tween To(TweenOwner owner, std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
/// A callback after seconds (scaled time unless SetUpdate(true)); bound to the owner like any tween.
Tween DelayedCall(TweenOwner owner, float seconds, std::function<void()> callback);

/// True while a live tween bound to that owner runs, on its own or inside a sequence.
bool IsTweening(const TweenOwner& owner);
/// Kills every tween bound to that owner; returns how many.
int KillAll(const TweenOwner& owner, bool complete = false);

namespace detail {
/// Binds a fresh core to the owner and hands it to the owner's world.
void Launch(const TweenOwner& owner, const std::shared_ptr<TweenCore>& core);
} // namespace detail

template <class T>
Tween To(TweenOwner owner, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<detail::ValueCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->to = end;
    core->duration = duration;
    detail::Launch(owner, core);
    return Tween(core);
}

} // namespace engine
