// The tween phase walks a snapshot, so callbacks may start, kill or re-parent tweens and destroy objects.
#include "engine/tween/tween_service.h"

#include <algorithm>

namespace engine {

TweenService::TweenService(World& world) : _world(world) {
    _system = _world.AddSystem(Phase::Tweens, [this](float dt) { Update(dt); });
}

TweenService::~TweenService() {
    _world.RemoveSystem(_system);
}

void TweenService::Add(std::shared_ptr<detail::TweenCore> core) {
    _tweens.push_back(std::move(core));
}

bool TweenService::IsTweening(const Handle<Object>& owner) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& t) { return !t->parent && t->Alive() && t->Mentions(owner); });
}

int TweenService::KillAll(const Handle<Object>& owner, bool complete) {
    auto tweens = _tweens; // completing runs callbacks, which may start tweens
    int n = 0;
    for (auto& t : tweens) {
        if (!t->parent && t->Alive())
            n += t->KillOwned(owner, complete);
    }
    return n;
}

int TweenService::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return !t->parent && t->Alive(); }));
}

void TweenService::Update(float unscaledDt) {
    const double scaled = _world.GetTime().DeltaTime();
    _snapshot.assign(_tweens.begin(), _tweens.end());
    for (auto& t : _snapshot) {
        if (t->parent || !t->Alive())
            continue; // appended to a sequence, finished, killed or owner gone
        t->Advance(t->unscaled ? static_cast<double>(unscaledDt) : scaled);
    }
    _snapshot.clear();
    std::erase_if(_tweens, [](const auto& t) { return t->parent || !t->Alive(); });
}

} // namespace engine
