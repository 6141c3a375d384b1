// The state machines behind tween handles: a single tween over one eased progress, and a sequence that places
// tweens and callbacks on one timeline. Both are driven by absolute time, so leftover time carries over.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    /// Every pass replays from the start values.
    Restart,
    /// Every pass continues from where the last one ended (relative moves keep going the same way).
    Incremental,
    /// Odd passes play backwards. Single tweens only; a sequence treats it as Restart.
    Yoyo,
};

namespace detail {

class SequenceCore;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings; change them before the tween starts.
    double delay = 0.0;
    int loops = 1; // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DefaultEase();
    bool unscaled = false;
    bool relative = false;
    bool bound = false; // false: no owner, lives until completed or killed
    Handle<Object> owner;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // State.
    double elapsed = 0.0; // since its start on its clock, delay included
    bool started = false;
    bool completed = false;
    bool killed = false;
    SequenceCore* parent = nullptr; // the parent owns this tween; never outlives it

    bool OwnerAlive() const { return !bound || owner.Get() != nullptr; }
    /// Still to run: not completed, not killed, owner alive, and its sequence (if any) alive too.
    bool Alive() const;
    virtual double LoopDuration() const = 0;
    /// Delay plus every pass; infinite for endless loops.
    double FullDuration() const;
    virtual int CurrentLoop() const = 0;

    void Advance(double dt) { GotoTime(elapsed + dt); }
    /// Moves forward to time t (delay included), applying values and firing callbacks on the way.
    virtual void GotoTime(double t) = 0;
    /// Back to the start values, keeping what was captured at start (a parent's restart loop).
    virtual void Rewind() = 0;
    /// Forgets its start so that the next pass captures the values afresh (a parent's incremental loop).
    virtual void ResetForReplay() = 0;
    /// Stops for good. With complete, first jumps to the end (the end of the current pass when endless) and
    /// fires OnComplete.
    void Kill(bool complete);
    /// Kills this tween, or the nested ones, bound to that owner; returns how many.
    virtual int KillOwned(const Handle<Object>& who, bool complete);
    /// Not killed and bound to that owner, or (a sequence) holding such a tween. Ask only of a live top-level tween.
    virtual bool Mentions(const Handle<Object>& who) const;

protected:
    void Complete();
};

/// A tween of one duration over an eased progress.
class SingleCore : public TweenCore {
public:
    float duration = 0.f;

    double LoopDuration() const override { return duration > 0.f ? duration : 0.0; }
    int CurrentLoop() const override;
    void GotoTime(double t) override;
    void Rewind() override;
    void ResetForReplay() override;

protected:
    /// Runs once, when the delay is over: captures start values.
    virtual void Startup() {}
    /// eased: the eased progress of the pass; pass: its index, for incremental loops.
    virtual void Apply(float eased, int pass) = 0;

private:
    void ApplyAt(int pass, double raw);
};

/// A tween that hands the eased progress to a function.
class ProgressCore final : public SingleCore {
public:
    std::function<void(float)> apply;

protected:
    void Apply(float eased, int) override {
        if (apply)
            apply(eased);
    }
};

/// A point on a timeline: zero duration, its work is its OnComplete.
class CallbackCore final : public SingleCore {
protected:
    void Apply(float, int) override {}
};

/// A value read at start and moved toward an end value (or by an offset, when relative).
template <class T> class ValueCore final : public SingleCore {
public:
    std::function<T()> getter; // empty when the start value is given
    std::function<void(T)> setter;
    T from{};
    T to{};

protected:
    void Startup() override {
        if (getter)
            from = getter();
        _end = relative ? from + to : to;
    }
    void Apply(float eased, int pass) override {
        const T delta = _end - from;
        const float offset = loopType == LoopType::Incremental ? static_cast<float>(pass) : 0.f;
        if (setter)
            setter(from + delta * (offset + eased));
    }

private:
    T _end{};
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start;
        std::shared_ptr<TweenCore> core;
        bool done = false;
    };

    /// Places a tween at a time of this timeline; the sequence then drives it. A later Join starts where this
    /// one starts, unless movesJoinPoint is false.
    void Place(double start, std::shared_ptr<TweenCore> core, bool movesJoinPoint = true);
    void Extend(double seconds) { _end += seconds; }
    /// Moves every item later by that much.
    void ShiftAll(double seconds);
    double End() const { return _end; }
    double LastStart() const { return _lastStart; }
    const std::vector<Item>& Items() const { return _items; }

    double LoopDuration() const override { return _end; }
    int CurrentLoop() const override { return _loop; }
    void GotoTime(double t) override;
    void Rewind() override;
    void ResetForReplay() override;
    int KillOwned(const Handle<Object>& who, bool complete) override;
    bool Mentions(const Handle<Object>& who) const override;

private:
    /// Held while _items is walked: items placed meanwhile wait in _pending until the outermost walk ends.
    struct WalkGuard {
        explicit WalkGuard(SequenceCore& seq) : _seq(seq) { ++_seq._runDepth; }
        ~WalkGuard();
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;
        SequenceCore& _seq;
    };
    void RunTo(double position);
    void MergePending();
    bool Stopped() const { return killed || completed || !OwnerAlive(); }

    std::vector<Item> _items; // sorted by start, in placing order among equals
    std::vector<Item> _pending;
    double _end = 0.0;
    double _lastStart = 0.0;
    int _loop = 0;
    int _runDepth = 0;
};

} // namespace detail
} // namespace engine
