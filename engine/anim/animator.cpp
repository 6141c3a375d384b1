// Animator: state entry, time advance with completion and loop ends, and transition matching.
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {
constexpr int kMaxChainedTransitions = 8; // a cycle of instant transitions stops here instead of spinning
// Frame times summed in floats fall a hair short: 30 frames of 1/60 s must finish a 0.5 s state.
constexpr float kTimeSlack = 1e-5f;
// Kept in static storage because CurrentStateName returns a reference, which must outlive the call
// when there is no state.
const std::string kNoState;
} // namespace

Animator::Animator(Def def)
    : _states(std::make_move_iterator(def.states.begin()), std::make_move_iterator(def.states.end())),
      _transitions(std::make_move_iterator(def.transitions.begin()), std::make_move_iterator(def.transitions.end())),
      _defaultState(std::move(def.defaultState)) {}

// Also called from Tick while no state is current, so it does nothing once one has been entered;
// an earlier Play is not restarted. An unknown default name leaves the animator without a state.
void Animator::Awake() {
    if (engine::Expected(_current >= 0 || _states.empty()))
        return;
    const int index = _defaultState.empty() ? 0 : FindState(_defaultState);
    if (index >= 0)
        Enter(static_cast<size_t>(index), 0.f);
}

void Animator::AddState(AnimatorState state) {
    _states.push_back(std::move(state));
}
void Animator::AddTransition(AnimatorTransition transition) {
    _transitions.push_back(std::move(transition));
}

// Starts the state at once only when nothing is playing; otherwise the name is just stored.
void Animator::SetDefaultState(const std::string& name) {
    _defaultState = name;
    if (_current < 0)
        Play(name);
}

bool Animator::HasState(const std::string& name) const {
    return FindState(name) >= 0;
}

// The first state with the name wins, so a later duplicate can't be reached by name.
int Animator::FindState(const std::string& name) const {
    for (size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

const AnimatorState* Animator::Current() const {
    return _current >= 0 ? &_states[static_cast<size_t>(_current)] : nullptr;
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorState* s = Current();
    return s ? s->name : kNoState;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        Log::Warning("Animator of '" + GetSceneObject().Name() + "' has no state '" + state + "'");
        return;
    }
    Enter(static_cast<size_t>(index), normalizedTime);
}

// Raises the epoch before anything else, so code further up the stack that saved the old value can
// tell that a callback changed the state, even when the same state was entered again.
void Animator::Enter(size_t stateIndex, float normalizedTime) {
    ++_epoch;
    _current = static_cast<int>(stateIndex);
    const AnimatorState& s = _states[stateIndex];
    // Negative start times count as 0; 0.5 into a state of 2 s starts it at 1 s.
    _elapsed = std::max(0.f, normalizedTime) * s.length;
    _completed = false;
    Apply();
}

// Runs the current state's apply; false when the callback switched state or destroyed the animator.
bool Animator::Apply() {
    const AnimatorState* s = Current();
    if (!s || !s->apply)
        return true;
    const uint64_t epoch = _epoch;
    float progress = 1.f;
    if (s->length > 0.f) {
        const float n = _elapsed / s->length;
        // A loop wraps: 2.25 passes give 0.25. A one-shot state stops at 1.
        progress = s->loop ? n - std::floor(n) : std::min(n, 1.f);
    } else if (s->loop) {
        progress = 0.f;
    }
    s->apply(progress);
    return epoch == _epoch && !IsDestroyed();
}

float Animator::NormalizedTime() const {
    const AnimatorState* s = Current();
    if (!s)
        return 0.f;
    if (s->length <= 0.f)
        return s->loop ? 0.f : 1.f;
    const float n = _elapsed / s->length;
    // Unlike the progress given to apply, a loop's time is not wrapped here: two and a half passes
    // read 2.5.
    return s->loop ? n : std::min(n, 1.f);
}

float Animator::GetCurrentStateLength() const {
    const AnimatorState* s = Current();
    if (!s)
        return 0.f;
    const float rate = std::abs(speed * s->speed);
    // The length in playing time: 2 s at a combined speed of 0.5 take 4. Playing backwards counts
    // the same, and a speed of 0 returns the plain length instead of dividing by zero.
    return rate > 0.f ? s->length / rate : s->length;
}

void Animator::SetTrigger(const std::string& name) {
    _triggers.Set(name);
    // On an inactive animator the trigger stays set and waits for the next Tick to evaluate it.
    if (IsActiveAndEnabled())
        EvaluateTransitions();
}

void Animator::ResetTrigger(const std::string& name) {
    _triggers.Reset(name);
}

void Animator::SetBool(const std::string& name, bool value) {
    _bools[name] = value;
    if (IsActiveAndEnabled())
        EvaluateTransitions();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

bool Animator::Matches(const AnimatorTransition& t, bool atEnd) const {
    // A transition with neither trigger nor conditions waits for the end even if it isn't marked
    // so. Each transition is therefore matched either at the end or in EvaluateTransitions, not in
    // both.
    const bool waitsForEnd = t.atEnd || (t.trigger.empty() && t.conditions.empty());
    if (waitsForEnd != atEnd)
        return false;
    if (!t.from.empty() && t.from != CurrentStateName())
        return false;
    // From any state, a transition never re-enters the state already playing unless a trigger asks for it.
    if (t.from.empty() && t.trigger.empty() && t.to == CurrentStateName())
        return false;
    if (!t.trigger.empty() && !_triggers.Has(t.trigger))
        return false;
    for (const AnimatorCondition& c : t.conditions) {
        if (GetBool(c.parameter) != c.value)
            return false;
    }
    // Rejecting unknown targets here lets the callers cast FindState's result to an index without
    // checking it.
    return FindState(t.to) >= 0;
}

void Animator::EvaluateTransitions() {
    for (int chain = 0; chain < kMaxChainedTransitions; ++chain) {
        if (engine::Expected(_current < 0 || IsDestroyed()))
            return;
        const AnimatorTransition* taken = nullptr;
        // The order of adding is the priority: the first match is taken.
        for (const AnimatorTransition& t : _transitions) {
            if (Matches(t, false)) {
                taken = &t;
                break;
            }
        }
        if (engine::Expected(!taken))
            return;
        // Used up before entering; otherwise a transition from any state would match again on the
        // next round and restart its target until the chain limit.
        if (!taken->trigger.empty())
            _triggers.Reset(taken->trigger);
        Enter(static_cast<size_t>(FindState(taken->to)), 0.f);
    }
}

bool Animator::TakeEndTransition() {
    for (const AnimatorTransition& t : _transitions) {
        if (Matches(t, true)) {
            if (!t.trigger.empty())
                _triggers.Reset(t.trigger);
            Enter(static_cast<size_t>(FindState(t.to)), 0.f);
            return true;
        }
    }
    return false;
}

void Animator::Update() {
    const Time& time = GetWorld().GetTime();
    Tick(useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

void Animator::Tick(float dt) {
    if (_current < 0)
        Awake();
    const AnimatorState* s = Current(); // stable: states live in a deque
    if (engine::Expected(!s))
        return;
    const uint64_t epoch = _epoch;
    const float before = _elapsed;
    _elapsed += dt * speed * s->speed;
    bool reachedEnd = false;
    // A pass ends when the count of whole loops rises: with a length of 1, going from 0.95 to 1.05
    // takes it from 0 to 1. The slack is added on both sides, so an end reached a hair early isn't
    // counted again.
    if (s->loop) {
        reachedEnd = s->length > 0.f &&
                     std::floor((_elapsed + kTimeSlack) / s->length) > std::floor((before + kTimeSlack) / s->length);
    } else if (_elapsed + kTimeSlack >= s->length) {
        _elapsed = s->length;
        // Once completed, later ticks hold the last pose without reporting the end again.
        reachedEnd = !_completed;
    }
    if (engine::Expected(!Apply()))
        return;
    if (reachedEnd && !s->loop) {
        _completed = true;
        const std::string name = s->name;
        if (s->onComplete)
            s->onComplete();
        // If onComplete switched the state or destroyed the animator, the rest of this tick would
        // act on a state that is no longer current.
        if (engine::Expected(epoch != _epoch || IsDestroyed()))
            return;
        if (onStateComplete)
            onStateComplete(name);
        if (engine::Expected(epoch != _epoch || IsDestroyed()))
            return;
    }
    // End transitions go before the others and are tried only on the tick that reaches the end.
    // The new state starts at 0, so time past the end is dropped.
    if (reachedEnd && TakeEndTransition()) {
        if (engine::Expected(IsDestroyed()))
            return;
    }
    EvaluateTransitions();
}

} // namespace engine
