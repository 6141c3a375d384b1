// PhysicsWorld2D's contacts: the listener counts touching fixture pairs during a step (Box2D's asserts stay on in
// the packaged library, so nothing is created or destroyed inside its callbacks), and Deliver hands the changes to
// the ContactListener2D components after the step, when handlers may change the scene freely.
#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener_2d.h"
#include "engine/physics/detail/box2d_glue.h"
#include "engine/physics/detail/physics_world_2d_impl.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

using namespace detail;

PhysicsWorld2D::Impl::Impl() {
    world.SetContactListener(this);
    // Sleeping bodies stop generating contacts with bodies that game code teleports; the scenes are small.
    world.SetAllowSleeping(false);
    // Room for a busy scene's contacts, so the first time this many touch at once is not in the middle of a game.
    pairs.reserve(128);
    dirty.reserve(128);
    delivering.reserve(128);
    listeners.reserve(16);
    kinematicMoves.reserve(64);
}

PhysicsWorld2D::Impl::~Impl() {
    world.SetContactListener(nullptr);
}

void PhysicsWorld2D::Impl::PreSolve(b2Contact* contact, const b2Manifold*) {
    // Kinematic bodies are dynamic underneath; against static or other kinematic bodies they only report.
    const BodyKind2D a = LinkOf(contact->GetFixtureA()->GetBody())->kind;
    const BodyKind2D b = LinkOf(contact->GetFixtureB()->GetBody())->kind;
    if (a != BodyKind2D::Dynamic && b != BodyKind2D::Dynamic)
        contact->SetEnabled(false);
}

void PhysicsWorld2D::Impl::Count(b2Contact* contact, int delta) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (engine::Expected(!a || !b))
        return;
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // The collider enabled first is "first" and hears about the pair first.
    const bool swapped = b->_serial < a->_serial;
    Collider2D* first = swapped ? b : a;
    Collider2D* second = swapped ? a : b;
    const PairKey key{first->_serial, second->_serial, trigger};
    auto it = pairs.find(key);
    if (it == pairs.end()) {
        if (engine::Expected(delta < 0))
            return;
        it = pairs.emplace(key, PairState{Handle<Collider2D>(first), Handle<Collider2D>(second)}).first;
    }
    PairState& st = it->second;
    st.touching = std::max(0, st.touching + delta);
    if (delta > 0 && !trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Vec2 p = contact->GetManifold()->pointCount > 0 ? wm.points[0] : b2Vec2(0.f, 0.f);
        const b2Body* ba = contact->GetFixtureA()->GetBody();
        const b2Body* bb = contact->GetFixtureB()->GetBody();
        const glm::vec2 va = ToGlm(ba->GetLinearVelocityFromWorldPoint(p));
        const glm::vec2 vb = ToGlm(bb->GetLinearVelocityFromWorldPoint(p));
        st.point = ToGlm(p);
        st.normal = swapped ? -ToGlm(wm.normal) : ToGlm(wm.normal); // Box2D's points from A to B
        st.relativeVelocity = swapped ? vb - va : va - vb;
    }
    dirty.push_back(key);
}

namespace {

enum class ContactEvent { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// The components of the collider's object and of its body's object that listen for contacts, in that order.
void ListenersFor(Collider2D& own, std::vector<Handle<Component>>& out) {
    out.clear();
    SceneObject* objects[2] = {&own.GetSceneObject(), nullptr};
    if (Rigidbody2D* rb = own.AttachedRigidbody(); rb && &rb->GetSceneObject() != objects[0])
        objects[1] = &rb->GetSceneObject();
    for (SceneObject* o : objects) {
        if (!o)
            continue;
        for (const auto& c : o->Components()) {
            if (!c->IsDestroyed() && dynamic_cast<ContactListener2D*>(c.get()))
                out.push_back(c->GetHandle());
        }
    }
}

void DeliverSide(std::vector<Handle<Component>>& listeners, ContactEvent ev, const Handle<Collider2D>& ownH,
                 const Handle<Collider2D>& otherH, glm::vec2 point, glm::vec2 normal, glm::vec2 relativeVelocity) {
    Collider2D* own = ownH.Get();
    if (engine::Expected(!own || !otherH.Get()))
        return;
    ListenersFor(*own, listeners);
    for (const Handle<Component>& h : listeners) {
        Component* c = h.Get();
        Collider2D* ownNow = ownH.Get();
        Collider2D* other = otherH.Get();
        if (engine::Expected(!ownNow || !other))
            return; // an earlier handler destroyed one side: the rest of the pair is dropped
        if (!c || !c->IsActiveAndEnabled())
            continue;
        auto* listener = dynamic_cast<ContactListener2D*>(c);
        const Collision2D collision{other, ownNow, point, normal, relativeVelocity};
        try {
            switch (ev) {
            case ContactEvent::TriggerEnter:
                listener->OnTriggerEnter2D(*other);
                break;
            case ContactEvent::TriggerExit:
                listener->OnTriggerExit2D(*other);
                break;
            case ContactEvent::CollisionEnter:
                listener->OnCollisionEnter2D(collision);
                break;
            case ContactEvent::CollisionExit:
                listener->OnCollisionExit2D(collision);
                break;
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("Contact handler failed: ") + e.what());
        }
    }
}

} // namespace

void PhysicsWorld2D::Deliver() {
    auto& impl = *_impl;
    // Handlers may end or start contacts (disabling bodies, destroying objects); those settle in further rounds.
    for (int round = 0; round < 4 && !impl.dirty.empty(); ++round) {
        std::vector<Impl::PairKey>& keys = impl.delivering;
        keys.clear();
        keys.swap(impl.dirty); // the handlers' new contacts gather in the old buffer for the next round
        for (const Impl::PairKey& key : keys) {
            auto it = impl.pairs.find(key);
            if (it == impl.pairs.end())
                continue;
            Impl::PairState st = it->second;
            if (!st.first.Get() || !st.second.Get()) { // a destroyed collider's pending contacts are dropped
                impl.pairs.erase(it);
                continue;
            }
            const bool touching = st.touching > 0;
            if (touching == st.delivered) {
                if (!touching)
                    impl.pairs.erase(it);
                continue;
            }
            if (touching) {
                it->second.delivered = true;
            } else {
                impl.pairs.erase(it);
            }
            ContactEvent ev;
            if (key.trigger) {
                ev = touching ? ContactEvent::TriggerEnter : ContactEvent::TriggerExit;
            } else {
                ev = touching ? ContactEvent::CollisionEnter : ContactEvent::CollisionExit;
            }
            DeliverSide(impl.listeners, ev, st.first, st.second, st.point, -st.normal, st.relativeVelocity);
            DeliverSide(impl.listeners, ev, st.second, st.first, st.point, st.normal, -st.relativeVelocity);
        }
    }
}

} // namespace engine
