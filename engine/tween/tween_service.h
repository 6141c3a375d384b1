// TweenService: the per-world runner of top-level tweens, stepped in the tween phase of every frame.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/world.h"
#include "engine/tween/tween_core.h"

namespace engine {

class TweenService : public Service {
public:
    explicit TweenService(World& world);
    ~TweenService() override;

    /// Runs the tween from the next tween phase on (this frame's, when called before it).
    void Add(std::shared_ptr<detail::TweenCore> core);
    /// True while a live tween bound to that owner runs, on its own or inside a sequence.
    bool IsTweening(const Handle<Object>& owner) const;
    /// Kills every tween bound to that owner (also those inside sequences); returns how many.
    int KillAll(const Handle<Object>& owner, bool complete);
    /// Live top-level tweens and sequences.
    int ActiveCount() const;

    /// One tween phase; dt is the frame's unscaled time. Called by the world's system.
    void Update(float unscaledDt);

private:
    World& _world;
    int _system = 0;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> _snapshot; // kept to reuse its storage every frame
};

} // namespace engine
