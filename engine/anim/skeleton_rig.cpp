// SkeletonRig: bones as child objects under one "Parts" node, posed from eased key poses.
#include "engine/anim/skeleton_rig.h"

#include <cmath>
#include <memory>

#include "engine/core/assert.h"
#include "engine/core/guard.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// Flat at both ends, so a bone slows to rest at each key instead of changing speed abruptly.
// Expects t in 0..1, which Sample guarantees.
float Ease(float t) {
    return t * t * (3.f - 2.f * t);
}

// Rotation is mixed as a plain number, not along the shorter way round: halfway from 350 to 10
// degrees is 180, so keys meant to cross zero need 350 and 370.
BonePose Mix(const BonePose& a, const BonePose& b, float t) {
    return {a.position + (b.position - a.position) * t, a.rotation + (b.rotation - a.rotation) * t,
            a.scale + (b.scale - a.scale) * t};
}

} // namespace

void SkeletonRig::Awake() {
    Parts();
    // The animation's own set-up pose is the rig's; a rig gone first leaves a harmless no-op behind.
    Animation().SetSetupPose([self = HandleAs<SkeletonRig>()] {
        if (SkeletonRig* rig = self.Get())
            rig->SetToSetupPose();
    });
}

SceneObject& SkeletonRig::Parts() {
    if (SceneObject* p = _parts.Get())
        return *p;
    // An existing "Parts" child is adopted before a new one is made, so the rig keeps a single
    // root.
    SceneObject* found = GetSceneObject().Find("Parts");
    SceneObject& p = found ? *found : GetSceneObject().CreateChild("Parts");
    _parts = p.GetHandle();
    return p;
}

SkeletonAnimation& SkeletonRig::Animation() {
    if (auto* a = GetComponent<SkeletonAnimation>())
        return *a;
    return GetSceneObject().AddComponent<SkeletonAnimation>();
}

SceneObject& SkeletonRig::AddBone(const std::string& name, const BonePose& setup, const std::string& parent) {
    ENGINE_ASSERT(_bones.count(name) == 0, "give every bone of a rig its own name");
    SceneObject* under = parent.empty() ? &Parts() : Bone(parent);
    ENGINE_ASSERT(under != nullptr, "add the parent bone before its children");
    SceneObject& bone = under->CreateChild(name);
    // Stored before Apply, which finds the bone by name through this map.
    _bones[name] = bone.GetHandle();
    _setup[name] = setup;
    Apply(name, setup);
    return bone;
}

SpriteRenderer& SkeletonRig::AddSkin(const std::string& bone, SpritePtr sprite, glm::vec2 size, int sortingOrder,
                                     glm::vec2 offset) {
    SceneObject* b = Bone(bone);
    ENGINE_ASSERT(b != nullptr, "add the bone before its skin");
    // The skin gets its own child because Apply overwrites the bone's position, which would lose
    // the offset.
    SceneObject& skin = b->CreateChild(bone + "Skin");
    skin.GetTransform().SetLocalPosition({offset.x, offset.y, 0.f});
    auto& r = skin.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.size = size;
    r.sortingOrder = sortingOrder;
    return r;
}

// Null both for an unknown name and for a bone whose object is gone.
SceneObject* SkeletonRig::Bone(const std::string& name) const {
    auto it = _bones.find(name);
    return it == _bones.end() ? nullptr : it->second.Get();
}

BonePose SkeletonRig::SetupPose(const std::string& bone) const {
    auto it = _setup.find(bone);
    return it == _setup.end() ? BonePose{} : it->second;
}

void SkeletonRig::Apply(const std::string& bone, const BonePose& pose) const {
    SceneObject* b = Bone(bone);
    if (engine::Expected(!b))
        return;
    Transform& t = b->GetTransform();
    t.SetLocalPosition({pose.position.x, pose.position.y, 0.f});
    t.SetLocalEulerAngles({0.f, 0.f, pose.rotation});
    t.SetLocalScale({pose.scale.x, pose.scale.y, 1.f});
}

BonePose SkeletonRig::Sample(const std::vector<PoseKey>& keys, float t) {
    if (keys.empty())
        return {};
    if (t <= keys.front().time)
        return keys.front().pose;
    for (size_t i = 1; i < keys.size(); ++i) {
        const PoseKey& a = keys[i - 1];
        const PoseKey& b = keys[i];
        // Earlier returns leave t above a.time, so the fraction is over 0 and at most 1. With keys
        // at 0 and 2, t = 0.5 gives 0.25, eased to about 0.156. Two keys at the same time make a
        // jump: that exact time takes the first, later times start from the second.
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0.f ? Mix(a.pose, b.pose, Ease((t - a.time) / span)) : b.pose;
        }
    }
    return keys.back().pose;
}

void SkeletonRig::DefineAnimation(const std::string& name, float duration, std::vector<BoneTimeline> timelines) {
    auto shared = std::make_shared<const std::vector<BoneTimeline>>(std::move(timelines));
    Animation().RegisterAnimation(name, duration, [self = HandleAs<SkeletonRig>(), shared](float time) {
        SkeletonRig* rig = self.Get();
        if (engine::Expected(!rig))
            return;
        // Clears what another animation left on bones without a timeline here. It also means that
        // when several tracks play rig animations, the highest track poses the whole rig.
        rig->SetToSetupPose();
        for (const BoneTimeline& line : *shared)
            rig->Apply(line.bone, Sample(line.keys, time));
    });
}

void SkeletonRig::SetToSetupPose() {
    for (const auto& [name, pose] : _setup)
        Apply(name, pose);
}

void SkeletonRig::Show() {
    Parts().SetActive(true);
}

void SkeletonRig::Hide() {
    // Only the parts' node is switched off; the animation component sits on the rig's own object,
    // outside it.
    Parts().SetActive(false);
}

bool SkeletonRig::IsShown() const {
    // Reads the handle directly, since Parts() could create the node; without one the rig counts
    // as hidden.
    const SceneObject* p = _parts.Get();
    return p && p->ActiveSelf();
}

void SkeletonRig::SetMirrored(bool mirrored) {
    // Replaces the node's whole local rotation, so any other turn set on it is lost.
    Node().SetLocalEulerAngles({0.f, mirrored ? 180.f : 0.f, 0.f});
}

bool SkeletonRig::IsMirrored() const {
    // A half turn about y sends the local x axis to -x.
    return (Node().LocalRotation() * glm::vec3(1.f, 0.f, 0.f)).x < 0.f;
}

} // namespace engine
