// The air-strike game's templates: rocket, explosion, aim marker, health bar, the two bases, the six vehicles
// and the clouds. Objects made from them keep the template's name ("Rocket", "EnemyBase", "Tank"...).
#pragma once
#include <vector>

#include "engine/scene/template.h"

namespace Exterminator {

engine::TemplatePtr MakeExplosionTemplate();
engine::TemplatePtr MakeRocketTemplate(engine::TemplatePtr explosion);
engine::TemplatePtr MakeAimTemplate();
engine::TemplatePtr MakeHealthBarTemplate();
engine::TemplatePtr MakeBigBaseTemplate();
engine::TemplatePtr MakeSmallBaseTemplate();

struct VehicleTemplates {
    engine::TemplatePtr truck, radar, jeep, gun, btr, tank;
};
VehicleTemplates MakeVehicleTemplates();
std::vector<engine::TemplatePtr> MakeCloudTemplates();

/// Drawing orders of the world, back to front.
namespace Layer {
constexpr int Terrain = 0;
constexpr int Crater = 5;
constexpr int Enemy = 10;
constexpr int EnemyEffect = 12;
constexpr int Explosion = 20;
constexpr int Shadow = 25;
constexpr int Trail = 30;
constexpr int Clouds = 35;
constexpr int Propeller = 39;
constexpr int Fighter = 40;
constexpr int Rocket = 41;
} // namespace Layer

} // namespace Exterminator
