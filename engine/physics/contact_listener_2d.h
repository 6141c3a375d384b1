// ContactListener2D: the interface a component implements to hear its object's 2D contacts. Contacts are
// gathered during the physics step and delivered after it, so a handler may destroy objects or switch bodies.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider2D;

/// A solid contact as seen from one side. Transient: valid for the call only.
struct Collision2D {
    Collider2D* collider = nullptr;    // the other object's collider; never null
    Collider2D* ownCollider = nullptr; // the receiving object's collider; never null
    glm::vec2 point{0.f};              // a world point of the contact when it began
    glm::vec2 normal{0.f};             // unit, pointing from the other collider towards the own one
    glm::vec2 relativeVelocity{0.f};   // own velocity minus the other's when the contact began
};

/// Mix into a component (class Rocket : public Component, public ContactListener2D). Calls reach every
/// active, enabled listener on the collider's object and on its rigidbody's object, once per collider pair.
/// Of a pair, the side whose collider was enabled first hears first. A pair whose collider was destroyed before
/// delivery is dropped on both sides (no exit either). Switching a body or collider off ends its contacts: the
/// exits are delivered after the next step.
class ContactListener2D {
public:
    virtual ~ContactListener2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
    virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
};

} // namespace engine
