// An object made to show drawn art: a picture at its own size, or one coloured shape centred on the object.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/picture.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

SpriteRenderer& ShowPicture(SceneObject& object, const Picture& picture, int order);
ShapeRenderer& ShowShape(SceneObject& object, ShapeKind kind, glm::vec2 size, Color color, int order);

} // namespace engine
