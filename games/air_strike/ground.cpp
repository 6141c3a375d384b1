#include "games/air_strike/ground.h"

#include <glm/common.hpp>

#include "engine/core/guard.h"
#include "engine/scene/world.h"
#include "games/air_strike/event.h"

namespace Exterminator {

void Ground::Awake() {
    ClaimInstance();
}

void Ground::Start() {
    // Local placement: the ground sits under the shaker, whose offsets must not be cancelled out.
    start = Node().LocalPosition();
    destination = start - glm::vec3(0.f, DISTANCE, 0.f);
}

void Ground::Reset() {
    progress = 0.f;
    isReached = false;
    isActive = false;
    Node().SetLocalPosition(start);
}

void Ground::Update() {
    if (engine::Expected(!isActive || isReached))
        return;
    Node().SetLocalPosition(glm::mix(start, destination, progress));
    progress += GetWorld().GetTime().DeltaTime() * SPEED;
    if (progress > 1.f) {
        isReached = true;
        Event::DestinationReached();
    }
}

} // namespace Exterminator
