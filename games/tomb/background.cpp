/*
 * Builds the scenery in a single Init call, placing five pieces per block at fixed offsets from a
 * shared step of (15, 7.5) and starting the dust and fire effects.
 */
#include "games/tomb/background.h"

#include <cmath>

#include "engine/fx/particle_system.h"
#include "games/tomb/res_hub.h"

namespace Sapper {

namespace {
void StartEffect(engine::SceneObject& o) {
    if (auto* fx = o.GetComponent<engine::ParticleSystem>())
        fx->Play();
}
} // namespace

void Background::Init(engine::SceneObject& transform, int size) {
    using R = ResHub::ResType;
    // A block spans 2.5 steps of (6, 3). Size 5 gives n = 3, so i runs 2, 1, 0, -1: four blocks,
    // created from the far end back.
    const int n = static_cast<int>(std::ceil(static_cast<float>(size) * 0.5f));
    for (int i = n - 1; i >= -1; --i) {
        const float k = static_cast<float>(i);
        const glm::vec3 block{15.f * k - 1.07f, 7.5f * k - 0.57f, 0.f};
        ResHub::Create(R::BACKGROUND, transform, block);
        ResHub::Create(R::FLOOR, transform, {15.f * k - 1.65f, 7.5f * k + 1.0f, 0.f});
        ResHub::Create(R::WALL, transform, {15.f * k - 8.59f, 7.5f * k + 6.54f, 0.f});
        StartEffect(ResHub::Create(R::FX_DUST, transform, block));
        StartEffect(ResHub::Create(R::FX_FIRE, transform, {15.f * k - 7.57f, 7.5f * k + 6.03f, 0.f}));
    }
}

} // namespace Sapper
