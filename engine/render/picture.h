// A drawn picture with the size, in the units of the object that shows it, it is drawn into.
#pragma once
#include <glm/vec2.hpp>

#include "engine/render/sprite.h"

namespace engine {

struct Picture {
    SpritePtr sprite;
    glm::vec2 size{1.f, 1.f};
};

} // namespace engine
