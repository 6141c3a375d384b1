// PhysicsWorld2D::Impl: the Box2D world the service owns, the enabled colliders, and the contact bookkeeping its
// listener fills during a step (touching fixture pairs, counted only, so nothing changes bodies inside Box2D's
// callbacks). Shared by the service's parts; internal to engine/physics.
#pragma once
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_world_2d.h"
#include "engine/scene/handle.h"

namespace engine {

struct PhysicsWorld2D::Impl : b2ContactListener {
    struct PairKey {
        uint64_t first, second;
        bool trigger;
        bool operator<(const PairKey& o) const {
            if (first != o.first)
                return first < o.first;
            if (second != o.second)
                return second < o.second;
            return trigger < o.trigger;
        }
    };
    struct PairState {
        Handle<Collider2D> first, second;
        int touching = 0;                                         // touching fixture contacts now
        bool delivered = false;                                   // what the listeners were last told
        glm::vec2 point{0.f}, normal{0.f}, relativeVelocity{0.f}; // normal from first towards second
    };
    struct KinematicMove {
        b2Body* body;
        b2Vec2 position;
        float angle;
    };

    b2World world{b2Vec2(0.f, -9.81f)};
    std::vector<Collider2D*> colliders; // enabled colliders, in enabling order
    uint64_t nextSerial = 0;
    // The pairs sorted by key in one vector: contacts begin and end every few frames, and a map would allocate a
    // node for each.
    class PairMap {
    public:
        using Entry = std::pair<PairKey, PairState>;
        using iterator = std::vector<Entry>::iterator;
        iterator begin() { return _entries.begin(); }
        iterator end() { return _entries.end(); }
        iterator find(const PairKey& key) {
            const auto it = LowerBound(key);
            return it != _entries.end() && !(key < it->first) ? it : _entries.end();
        }
        std::pair<iterator, bool> emplace(const PairKey& key, PairState state) {
            const auto it = LowerBound(key);
            if (it != _entries.end() && !(key < it->first))
                return {it, false};
            return {_entries.insert(it, Entry{key, std::move(state)}), true};
        }
        iterator erase(iterator it) { return _entries.erase(it); }
        size_t size() const { return _entries.size(); }
        void reserve(size_t n) { _entries.reserve(n); }

    private:
        iterator LowerBound(const PairKey& key) {
            return std::lower_bound(_entries.begin(), _entries.end(), key,
                                    [](const Entry& e, const PairKey& k) { return e.first < k; });
        }
        std::vector<Entry> _entries;
    };
    PairMap pairs;
    std::vector<PairKey> dirty;      // pairs whose touching count changed since the last delivery
    std::vector<PairKey> delivering; // the batch being delivered; its buffer is handed back to dirty each round
    std::vector<Handle<Component>> listeners; // one side's listeners, reused for every delivery
    std::vector<Collider2D*> colliderScratch; // the colliders a body creation or removal walks, kept between calls
    std::vector<KinematicMove> kinematicMoves;

    Impl();
    ~Impl() override;

    void BeginContact(b2Contact* contact) override { Count(contact, +1); }
    void EndContact(b2Contact* contact) override { Count(contact, -1); }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void Count(b2Contact* contact, int delta);
};

} // namespace engine
