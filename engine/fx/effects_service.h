// EffectsService: per-world bookkeeping of the effects: random seeds handed out in creation order, and the
// late-update pass that lets trails sample their objects after every Update has moved them.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/world.h"

namespace engine {

class TrailRenderer;

class EffectsService : public Service {
public:
    explicit EffectsService(World& world);
    ~EffectsService() override;
    static EffectsService& Of(World& world) { return world.GetService<EffectsService>(); }

    /// A new seed for an effect's random stream; the same sequence in every run of the same scene.
    uint32_t NextSeed();

    void AddTrail(TrailRenderer& trail);
    void RemoveTrail(TrailRenderer& trail);

private:
    void LateUpdate();

    World& _world;
    int _systemId = 0;
    uint32_t _seeds = 0;
    std::vector<TrailRenderer*> _trails;   // enabled ones
    std::vector<TrailRenderer*> _sampling; // LateUpdate's snapshot of _trails, reused every frame
};

} // namespace engine
