// The air-strike game's pictures, drawn from shapes: the fighter seen from above, its propeller, shadow and
// rockets, two kinds of base, six kinds of vehicle, clouds, the terrain strip and the HUD marks. Each sprite is
// built once per process and shared.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/picture.h"

namespace Exterminator::Art {

using Picture = engine::Picture;

Picture Fighter();
Picture FighterShadow();
Picture Propeller();
Picture Rocket();
Picture BigBase();
Picture SmallBase();
/// The vehicles face +x (Flip turns them round).
Picture Truck();
Picture Radar();
Picture Jeep();
Picture Gun();
Picture Btr();
Picture Tank();
/// Three looks, 0..2.
Picture Cloud(int look);
/// The whole ground strip, centred on `center` (local units of the ground node).
Picture Terrain(glm::vec2 center);
glm::vec2 TerrainCenter();
/// HUD marks, drawn into UI rectangles.
engine::SpritePtr AimRing();
engine::SpritePtr RocketIcon();

} // namespace Exterminator::Art
