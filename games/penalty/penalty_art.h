// The penalty scene's pictures, drawn from shapes: the stands with their crowd, the advertising boards, the striped
// pitch with its markings, the goal frame and net, the ball, the keeper's kit and the emotion marks, the clouds
// and the finger hint. Each sprite is built once per process and shared.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/picture.h"

namespace Penalty::Art {

using Picture = engine::Picture;

Picture Stands();
Picture Boards();
Picture Pitch();
Picture Net();
Picture GoalFrame();
Picture Ball();
Picture BallShadow();
/// Three looks, 0..2.
Picture Cloud(int look);

/// The keeper's parts, each drawn around its bone (a limb hangs down from its joint).
Picture Torso();
Picture Head();
Picture UpperLimb(bool leg);
Picture Glove();
Picture Boot();
Picture Smile();
Picture Frown();
Picture Brow();
/// Marks over the emotion's head: stars of joy, a steam puff of anger, a drop of shame.
Picture JoyStars();
Picture AngerPuff();
Picture ShameDrop();

/// HUD: the finger of the swipe hint with its arrow, drawn into a UI rectangle.
engine::SpritePtr Finger();
engine::SpritePtr BallIcon();

} // namespace Penalty::Art
