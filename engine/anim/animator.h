// Animator: a named-state machine component. Each state has a length, a loop flag and an apply function
// that game code uses to pose its own simple art; triggers and bool parameters drive the transitions.
#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

struct AnimatorState {
    std::string name = {};
    float length = 1.f; // seconds at speed 1
    bool loop = false;
    float speed = 1.f;
    /// Called with the progress through the state (0..1; the fraction of the current loop for looping
    /// states) when the state is entered and on every frame it plays.
    std::function<void(float progress)> apply = nullptr;
    /// Called once each time a non-looping state reaches its end.
    std::function<void()> onComplete = nullptr;
};

struct AnimatorCondition {
    std::string parameter = {};
    bool value = true;
};

/// From `from` (empty: any state) to `to` when the trigger is set (if named) and every bool condition holds.
/// A transition with `atEnd` (or with neither trigger nor conditions) waits for the end of the state: the
/// completion of a non-looping state, or the end of each loop of a looping one.
struct AnimatorTransition {
    std::string from = {};
    std::string to = {};
    std::string trigger = {};
    std::vector<AnimatorCondition> conditions = {};
    bool atEnd = false;
};

class Animator : public Component {
public:
    struct Def {
        std::vector<AnimatorState> states = {};
        std::vector<AnimatorTransition> transitions = {};
        /// Entered when the component awakes; empty: the first state.
        std::string defaultState = {};
    };
    Animator() = default;
    explicit Animator(Def def);

    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    /// Also enters it at once when no state is playing yet.
    void SetDefaultState(const std::string& name);
    bool HasState(const std::string& name) const;

    /// Switches to the state at once (its apply runs now), from the given normalized time; its outgoing
    /// transitions are looked at from the next frame. An unknown name is logged and ignored.
    void Play(const std::string& state, float normalizedTime = 0.f);
    /// Set until a transition uses it; transitions are taken at once while the component is active.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return _triggers.Has(name); }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    /// Empty before any state has been entered.
    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& name) const { return CurrentStateName() == name; }
    /// Elapsed time over the state's length: the whole part counts finished loops; stops at 1 when not looping.
    float NormalizedTime() const;
    /// Seconds the current state takes to play once at the current speeds (0 with no state).
    float GetCurrentStateLength() const;
    /// A non-looping state that has reached its end.
    bool IsComplete() const { return _completed; }

    /// Playback rate of the whole machine.
    float speed = 1.f;
    /// Plays on unscaled time (keeps running while the game clock is paused).
    bool useUnscaledTime = false;
    /// Called with the state's name whenever a non-looping state completes (after the state's own onComplete).
    std::function<void(const std::string& state)> onStateComplete;

    /// Advances by dt seconds; Update calls it with the frame time.
    void Tick(float dt);

protected:
    void Awake() override;
    void Update() override;

private:
    const AnimatorState* Current() const;
    void Enter(size_t stateIndex, float normalizedTime);
    bool Apply();
    /// Takes trigger and bool transitions until none applies.
    void EvaluateTransitions();
    bool TakeEndTransition();
    bool Matches(const AnimatorTransition& t, bool atEnd) const;
    int FindState(const std::string& name) const;

    // Deques: a callback may add states or transitions while one of them is running.
    std::deque<AnimatorState> _states;
    std::deque<AnimatorTransition> _transitions;
    std::string _defaultState;
    std::map<std::string, bool> _bools;
    // The set triggers in a flat list: a trigger is set and consumed in the middle of a game (a shake per blast),
    // and a tree set would allocate a node every time.
    struct Triggers {
        Triggers() { names.reserve(4); } // room for the first trigger, set mid-game
        std::vector<std::string> names;
        bool Has(const std::string& n) const { return std::find(names.begin(), names.end(), n) != names.end(); }
        void Set(const std::string& n) {
            if (!Has(n))
                names.push_back(n);
        }
        void Reset(const std::string& n) { std::erase(names, n); }
    };
    Triggers _triggers;
    int _current = -1;
    float _elapsed = 0.f;
    bool _completed = false;
    uint64_t _epoch = 0; // bumped on every state entry, so callbacks that switch states end the old work
};

} // namespace engine
