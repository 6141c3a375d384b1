/*
 * Attaches a renderer to the given object, sets its look and sorting order, and returns it for
 * further changes.
 */
#include "engine/render/drawn_parts.h"

namespace engine {

SpriteRenderer& ShowPicture(SceneObject& object, const Picture& picture, int order) {
    auto& r = object.AddComponent<SpriteRenderer>();
    r.sprite = picture.sprite;
    r.size = picture.size;
    r.sortingOrder = order;
    return r;
}

ShapeRenderer& ShowShape(SceneObject& object, ShapeKind kind, glm::vec2 size, Color color, int order) {
    // Held by reference, since plain auto would fill in a copy.
    auto& r = object.AddComponent<ShapeRenderer>();
    r.kind = kind;
    r.size = size;
    r.color = color;
    r.sortingOrder = order;
    return r;
}

} // namespace engine
