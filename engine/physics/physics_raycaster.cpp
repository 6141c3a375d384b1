/*
 * Registers with the UI event system while enabled and answers its raycasts: the 3D hit sets the
 * distance along the camera ray that a 2D hit must beat.
 */
#include "engine/physics/physics_raycaster.h"

#include <cmath>

#include "engine/physics/collider_2d.h"
#include "engine/physics/collider_3d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/physics_world_3d.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_service.h"

namespace engine {

void PhysicsRaycaster::OnEnable() {
    ui::UiService::Of(GetWorld()).Events().AddSceneRaycaster(this);
}

void PhysicsRaycaster::OnDisable() {
    ui::UiService::Of(GetWorld()).Events().RemoveSceneRaycaster(this);
}

SceneObject* PhysicsRaycaster::RaycastScene(glm::vec2 screen) {
    Camera* camera = Camera::Main();
    if (!camera)
        return nullptr;
    const Ray ray = camera->ScreenPointToRay(screen);
    SceneObject* best = nullptr;
    // Starting at the far clip bounds the 2D test even when nothing 3D is hit.
    float bestDistance = camera->farClip;
    if (auto* world3d = GetWorld().FindService<PhysicsWorld3D>()) {
        const auto hit = world3d->Raycast(ray.origin, ray.direction, camera->farClip, {.hitTriggers = hitTriggers});
        if (hit && hit->distance <= bestDistance) {
            best = &hit->collider->GetSceneObject();
            bestDistance = hit->distance;
        }
    }
    // 2D shapes have no depth: the ray meets them where it crosses the z = 0 plane.
    if (auto* world2d = GetWorld().FindService<PhysicsWorld2D>(); world2d && std::abs(ray.direction.z) > 1e-6f) {
        // Solves origin.z + distance * direction.z = 0: from z = 10 with direction.z = -0.5 the
        // plane is 20 away. A negative result means it lies behind the origin.
        const float distance = -ray.origin.z / ray.direction.z;
        // Strictly nearer, so a 3D hit at the same distance wins.
        if (distance >= 0.f && distance < bestDistance) {
            const glm::vec3 p = ray.GetPoint(distance);
            // Where 2D shapes overlap, the first that Box2D reports is taken.
            if (Collider2D* c = world2d->OverlapPoint({p.x, p.y}, hitTriggers))
                best = &c->GetSceneObject();
        }
    }
    return best;
}

} // namespace engine
