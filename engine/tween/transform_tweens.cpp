// Transform tweens read their start when their delay ends, so moves placed one after another in a sequence
// chain from each other's end. The owner check runs before every step, so the raw transform is never stale.
#include "engine/tween/transform_tweens.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Common path of the moves, scales and relative rotations. The tween is bound to the transform's
// scene object, and get is called when the tween starts, not here.
Tween Vec3(Transform& t, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
           float duration) {
    return To<glm::vec3>(TweenOwner(t.Object()), std::move(get), std::move(set), to, duration);
}

/// Shortest-path turn between two orientations.
class SlerpCore final : public detail::SingleCore {
public:
    // Rotate fills these in before the launch; Startup and Apply call them without a null check.
    std::function<glm::quat()> getter;
    std::function<void(glm::quat)> setter;
    // Identity, with w first.
    glm::quat to{1.f, 0.f, 0.f, 0.f};

protected:
    void Startup() override { _from = getter(); }
    // glm::slerp negates one end when the dot product is negative, so the turn never exceeds 180
    // degrees. The unused int plays no part in the result.
    void Apply(float eased, int) override { setter(glm::slerp(_from, to, eased)); }

private:
    glm::quat _from{1.f, 0.f, 0.f, 0.f};
};

// Relative turns blend Euler angles, because 350 + 180 = 530 degrees has to stay 530 on the way; a
// quaternion would lose the full turns. Absolute turns blend quaternions for the short way.
Tween Rotate(Transform& t, bool local, glm::vec3 euler, float duration, RotateMode mode) {
    // The lambdas outlive this call, so they copy the pointer and the flag.
    Transform* tr = &t;
    if (mode == RotateMode::Relative) {
        auto get = [tr, local] { return local ? tr->LocalEulerAngles() : tr->EulerAngles(); };
        auto set = [tr, local](glm::vec3 e) {
            if (local) {
                tr->SetLocalEulerAngles(e);
            } else {
                tr->SetRotation(QuatFromEuler(e));
            }
        };
        return Vec3(t, get, set, euler, duration).SetRelative(true);
    }
    auto core = std::make_shared<SlerpCore>();
    core->getter = [tr, local] { return local ? tr->LocalRotation() : tr->Rotation(); };
    core->setter = [tr, local](glm::quat q) {
        if (local) {
            tr->SetLocalRotation(q);
        } else {
            tr->SetRotation(q);
        }
    };
    // Converted once here; the start orientation is read later, in Startup.
    core->to = QuatFromEuler(euler);
    core->duration = duration;
    detail::Launch(TweenOwner(t.Object()), core);
    return Tween(core);
}

} // namespace

Tween DOMove(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return Vec3(
        t, [tr] { return tr->Position(); }, [tr](glm::vec3 p) { tr->SetPosition(p); }, to, duration);
}

Tween DOLocalMove(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return Vec3(
        t, [tr] { return tr->LocalPosition(); }, [tr](glm::vec3 p) { tr->SetLocalPosition(p); }, to, duration);
}

Tween DOScale(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return Vec3(
        t, [tr] { return tr->LocalScale(); }, [tr](glm::vec3 s) { tr->SetLocalScale(s); }, to, duration);
}

Tween DOScale(Transform& t, float uniform, float duration) {
    // Spreads one factor over three axes: 3 becomes (3, 3, 3).
    return DOScale(t, glm::vec3(uniform), duration);
}

Tween DOLocalRotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
    return Rotate(t, true, euler, duration, mode);
}

Tween DORotate(Transform& t, glm::vec3 euler, float duration, RotateMode mode) {
    // With local false, both the reading and the writing go through the world rotation.
    return Rotate(t, false, euler, duration, mode);
}

} // namespace engine
