// EffectsService: seeds in creation order and the late-update sampling of trails.
#include "engine/fx/effects_service.h"

#include <algorithm>

#include "engine/fx/trail_renderer.h"

namespace engine {

EffectsService::EffectsService(World& world) : _world(world) {
    _systemId = world.AddSystem(Phase::LateUpdate, [this](float) { LateUpdate(); });
}

EffectsService::~EffectsService() {
    _world.RemoveSystem(_systemId);
}

uint32_t EffectsService::NextSeed() {
    // Spread consecutive counters over the whole range (a Weyl step, then a mix).
    uint32_t x = ++_seeds * 0x9e3779b9u;
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    return x != 0 ? x : 1u;
}

void EffectsService::AddTrail(TrailRenderer& trail) {
    if (std::find(_trails.begin(), _trails.end(), &trail) == _trails.end())
        _trails.push_back(&trail);
}

void EffectsService::RemoveTrail(TrailRenderer& trail) {
    std::erase(_trails, &trail);
}

void EffectsService::LateUpdate() {
    _sampling.assign(_trails.begin(), _trails.end()); // sampling never adds or removes, but stay safe
    for (TrailRenderer* t : _sampling) {
        if (std::find(_trails.begin(), _trails.end(), t) != _trails.end())
            t->Sample();
    }
}

} // namespace engine
