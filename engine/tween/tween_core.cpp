// Timing of single tweens and sequences. Everything runs in double precision so that frame sums land where they
// should (60 steps of 1/60 s end a 1 s tween on the 60th frame).
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine::detail {
namespace {
// An empty slot is a no-op. An exception derived from std::exception is logged and stops here, so
// a failing callback does not cut short the walk that called it; anything else thrown passes
// through.
void SafeCall(const std::function<void()>& fn) {
    if (engine::Expected(!fn))
        return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween callback failed: ") + e.what());
    }
}
} // namespace

// Climbs the chain of parents, so a tween nested in a killed or completed sequence is not alive
// either.
bool TweenCore::Alive() const {
    if (killed || completed || !OwnerAlive())
        return false;
    return !parent || parent->Alive();
}

// The delay counts once, not per pass: delay 0.5, pass length 2 and 3 loops give 6.5.
double TweenCore::FullDuration() const {
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return delay + LoopDuration() * loops;
}

void TweenCore::Complete() {
    // Set before the callback runs, so a Kill(true) made from inside it does not complete the
    // tween a second time.
    completed = true;
    auto fn = onComplete; // the callback may replace or clear its own slot
    SafeCall(fn);
}

// Killing a tween that has already completed only marks it; OnComplete does not fire again.
void TweenCore::Kill(bool complete) {
    if (engine::Expected(killed))
        return;
    if (complete && !completed && OwnerAlive()) {
        // The count must be finite before FullDuration is asked, or the jump would go to infinity.
        // In the third pass CurrentLoop is 2, so loops becomes 3.
        if (loops < 0)
            loops = CurrentLoop() + 1; // endless: finish the pass under way
        GotoTime(FullDuration());
    }
    // Set after the jump, because GotoTime does nothing on a killed tween.
    killed = true;
}

int TweenCore::KillOwned(const Handle<Object>& who, bool complete) {
    if (killed || !bound || !(owner == who))
        return 0;
    Kill(complete);
    return 1;
}

bool TweenCore::Mentions(const Handle<Object>& who) const {
    return !killed && bound && owner == who && OwnerAlive();
}

// ---- single tweens -------------------------------------------------------------------------------------------

int SingleCore::CurrentLoop() const {
    const double d = LoopDuration();
    if (!started || d <= 0.0)
        return 0;
    const double active = std::max(0.0, elapsed - delay);
    const int pass = static_cast<int>(std::floor(active / d));
    // At the exact end the division gives one pass too many: 3 loops of 1 s at 3 s active give 3,
    // capped to the last index, 2.
    return loops >= 0 ? std::min(pass, loops - 1) : pass;
}

// Jumps straight to t. Passes skipped by a large step are not applied one by one; only the pass
// that t falls in is.
void SingleCore::GotoTime(double t) {
    if (engine::Expected(killed || completed))
        return;
    // Stored during the delay too, since Advance adds each step to it.
    elapsed = t;
    if (engine::Expected(t < delay))
        return;
    if (!started) {
        started = true;
        Startup();
        // Startup may call user code, which can kill this tween or destroy its owner; nothing may
        // be applied then.
        if (engine::Expected(killed || !OwnerAlive()))
            return;
    }
    const double active = t - delay;
    const double d = LoopDuration();
    int total = loops;
    if (d <= 0.0 && total < 0)
        total = 1; // an endless loop of nothing would never end
    int pass = 0;
    double raw = 1.0;
    bool finished = false;
    if (d <= 0.0) {
        pass = total - 1;
        finished = true;
    } else {
        pass = static_cast<int>(std::floor(active / d));
        // Fraction of the pass under way: with d = 2 and active = 5, pass is 2 and raw is 0.5.
        raw = (active - pass * d) / d;
        // Landing on or beyond the end would otherwise start a pass that does not exist. Pinning
        // to the last pass at 1 makes the tween finish on its exact end value.
        if (total >= 0 && pass >= total) {
            pass = total - 1;
            raw = 1.0;
            finished = true;
        }
    }
    ApplyAt(std::max(pass, 0), raw);
    // The onUpdate just run may have killed the tween, in which case OnComplete must not follow.
    if (finished && !killed)
        Complete();
}

void SingleCore::ApplyAt(int pass, double raw) {
    double p = std::clamp(raw, 0.0, 1.0);
    // Mirrored before easing, so the way back retraces the same curve: raw 0.25 in pass 1 is eased
    // at 0.75. With 2 loops the tween ends at its start value.
    if (loopType == LoopType::Yoyo && pass % 2 == 1)
        p = 1.0 - p;
    Apply(Evaluate(ease, static_cast<float>(p)), pass);
    SafeCall(onUpdate);
}

// Leaves started set, so Startup does not run again and the captured start stays. A tween that
// never started has nothing captured and writes nothing.
void SingleCore::Rewind() {
    if (engine::Expected(killed))
        return;
    elapsed = 0.0;
    completed = false;
    if (started && OwnerAlive())
        ApplyAt(0, 0.0);
}

// Writes no value: the target stays where the last pass left it, and clearing started makes
// Startup read that as the new start.
void SingleCore::ResetForReplay() {
    if (engine::Expected(killed))
        return;
    elapsed = 0.0;
    completed = false;
    started = false;
}

// ---- sequences -----------------------------------------------------------------------------------------------

void SequenceCore::Place(double start, std::shared_ptr<TweenCore> core, bool movesJoinPoint) {
    // An infinite length would push _end to infinity, and the sequence could never finish a pass.
    if (core->loops < 0) {
        Log::Warning("An endless tween inside a sequence plays one pass");
        core->loops = 1;
    }
    // From here on the service skips this tween and drops it from its list; only the sequence
    // advances it.
    core->parent = this;
    core->elapsed = 0.0;
    core->started = false;
    if (movesJoinPoint)
        _lastStart = start;
    _end = std::max(_end, start + core->FullDuration());
    Item item{start, std::move(core)};
    if (_runDepth > 0) {
        _pending.push_back(std::move(item));
        return;
    }
    // upper_bound inserts behind items with an equal start, which keeps placing order among them.
    // RunTo relies on the sorting to stop early.
    auto at =
        std::upper_bound(_items.begin(), _items.end(), start, [](double s, const Item& i) { return s < i.start; });
    _items.insert(at, std::move(item));
}

void SequenceCore::ShiftAll(double seconds) {
    for (auto& i : _items)
        i.start += seconds;
    // Waiting items move as well, or they would merge at their old times.
    for (auto& i : _pending)
        i.start += seconds;
    _end += seconds;
    _lastStart += seconds;
}

void SequenceCore::MergePending() {
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& item : pending) {
        auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                                   [](double s, const Item& i) { return s < i.start; });
        _items.insert(at, std::move(item));
    }
}

// A nested walk only lowers the count; merging there would shift the items under the outer walk.
SequenceCore::WalkGuard::~WalkGuard() {
    if (--_seq._runDepth == 0)
        _seq.MergePending();
}

// Brings each item that has begun by this position of the current pass up to its own local time,
// in start order.
void SequenceCore::RunTo(double position) {
    WalkGuard guard(*this);
    // Indexes, not references: a callback may complete this sequence re-entrantly (Kill(true)), and items it
    // places wait in _pending until the outermost walk is over, so _items never changes under a walk.
    for (size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].done)
            continue;
        if (position < _items[i].start)
            break;
        // A shared copy keeps the tween alive while its callbacks run.
        const std::shared_ptr<TweenCore> child = _items[i].core;
        if (child->killed || !child->OwnerAlive()) {
            child->killed = true; // its owner is gone: it dies silently, the timeline goes on
            _items[i].done = true;
            continue;
        }
        const double local = position - _items[i].start;
        const double full = child->FullDuration();
        // Capped at the child's own length: an item of length 2 starting at 1 gets local time 3 at
        // position 4, and is sent to 2.
        child->GotoTime(std::min(local, full));
        if (local >= full || child->completed || child->killed)
            _items[i].done = true;
        if (Stopped())
            break;
    }
}

// Unlike a single tween, this plays through every pass it crosses, so no nested callback is
// skipped. With a length of 2 and 3 loops, a jump to 5 runs two full passes and then goes to
// position 1 of the third.
void SequenceCore::GotoTime(double t) {
    if (engine::Expected(Stopped()))
        return;
    elapsed = t;
    if (engine::Expected(t < delay))
        return;
    started = true;
    const double active = t - delay;
    const double d = _end;
    int total = loops;
    if (d <= 0.0 && total < 0)
        total = 1;
    while (!Stopped()) {
        const double position = active - _loop * d;
        // A sequence of zero length fails this test and goes straight to the end of the pass.
        if (d > 0.0 && position < d) {
            RunTo(position);
            // Fires only when the step ends inside a pass, not at the end of one.
            if (!Stopped())
                SafeCall(onUpdate);
            return;
        }
        RunTo(d);
        if (engine::Expected(Stopped()))
            return;
        if (total >= 0 && _loop + 1 >= total) {
            Complete();
            return;
        }
        ++_loop;
        // Rewinding runs setters and onUpdate, which may place items; without the guard an
        // insertion would invalidate the iterators below.
        WalkGuard guard(*this);
        // A new pass: restart loops put every tween back to its start values (latest first, so the earliest
        // tween's start wins); incremental loops let each tween capture its start again from where it is.
        for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
            if (it->core->killed)
                continue;
            if (loopType == LoopType::Incremental) {
                it->core->ResetForReplay();
            } else {
                it->core->Rewind();
            }
            it->done = false;
        }
    }
}

void SequenceCore::Rewind() {
    if (engine::Expected(killed))
        return;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->core->killed)
            continue;
        it->core->Rewind();
        it->done = false;
    }
    elapsed = 0.0;
    completed = false;
    // Must go back with elapsed: a leftover _loop of 2 with length 1 would turn active time 0.5
    // into position -1.5, and no item would start.
    _loop = 0;
}

void SequenceCore::ResetForReplay() {
    if (engine::Expected(killed))
        return;
    // Order does not matter here, as no values are written.
    for (auto& item : _items) {
        if (item.core->killed)
            continue;
        item.core->ResetForReplay();
        item.done = false;
    }
    elapsed = 0.0;
    completed = false;
    started = false;
    _loop = 0;
}

int SequenceCore::KillOwned(const Handle<Object>& who, bool complete) {
    if (killed)
        return 0;
    // A sequence bound to the owner counts as one, however many tweens it holds. Otherwise only
    // the matching nested tweens die and the rest of the timeline plays on.
    if (bound && owner == who) {
        Kill(complete);
        return 1;
    }
    int n = 0;
    for (auto& item : _items)
        n += item.core->KillOwned(who, complete);
    return n;
}

bool SequenceCore::Mentions(const Handle<Object>& who) const {
    if (killed || !OwnerAlive())
        return false;
    if (bound && owner == who)
        return true;
    for (const auto& item : _items) {
        if (item.core->Mentions(who))
            return true; // done for this pass still counts: a later pass replays it
    }
    return false;
}

} // namespace engine::detail
