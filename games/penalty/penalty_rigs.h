// The penalty scene's skeletal rigs and every animation they play, authored as key poses: the ball's flights to
// each spot (saved or in the net), the keeper's idles, dives and catches, and the emotions of joy, anger and shame.
// Animations are drawn for kicks to the right; a mirrored rig shows the other side.
#pragma once
#include <glm/vec2.hpp>

#include "engine/anim/skeleton_rig.h"

namespace Penalty::Rigs {

/// Where the ball rests (world units): on the penalty spot.
inline constexpr glm::vec2 kSpot{0.f, -2.85f};
/// Where each kick number's flight meets the goal (world units, right side).
glm::vec2 KickTarget(int index);
/// Seconds from the kick to the ball reaching its spot in the goal.
inline constexpr float kArrival = 0.45f;

/// Bones and skins of the ball, and ball4..ball8 with their "_1" forms.
void BuildBall(engine::SkeletonRig& rig);
/// The keeper's figure, its idles anim1 and anim3, the dives anim4, anim7, anim8 and the catches anim4_joy..anim8_joy.
void BuildKeeper(engine::SkeletonRig& rig);
/// The same figure with a face and marks, and the six emotions.
void BuildEmotion(engine::SkeletonRig& rig);

} // namespace Penalty::Rigs
