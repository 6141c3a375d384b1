// SkeletonRig: the drawing side of the skeletal stand-in. A rig is a tree of bones (child objects carrying the
// game's shapes) with a set-up pose; animations are key poses per bone, registered on the object's
// SkeletonAnimation, so the rig is posed by whatever plays on its tracks. It also shows or hides its parts and
// mirrors itself by a half turn about the vertical axis.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

class SpriteRenderer;

/// A bone's local pose: position in the parent bone's units, turn in degrees (counter-clockwise), scale.
struct BonePose {
    glm::vec2 position{0.f, 0.f};
    float rotation = 0.f;
    glm::vec2 scale{1.f, 1.f};
};

/// A bone's pose at a time into an animation; poses between two keys are eased (3t^2 - 2t^3).
struct PoseKey {
    float time = 0.f;
    BonePose pose;
};

/// The keys of one bone in one animation, in time order. Bones without a timeline hold their set-up pose.
struct BoneTimeline {
    std::string bone;
    std::vector<PoseKey> keys;
};

class SkeletonRig : public Component {
public:
    /// Adds a bone in its set-up pose under `parent` (empty: the rig's root of parts). Names are unique in a rig;
    /// the bone's object is returned for shapes to be added to it.
    SceneObject& AddBone(const std::string& name, const BonePose& setup, const std::string& parent = "");
    /// Draws a sprite on a bone: a child "<bone>Skin" with the sprite in a `size` box centred at `offset`.
    SpriteRenderer& AddSkin(const std::string& bone, SpritePtr sprite, glm::vec2 size, int sortingOrder,
                            glm::vec2 offset = {0.f, 0.f});
    /// The bone's object, or null.
    SceneObject* Bone(const std::string& name) const;
    BonePose SetupPose(const std::string& bone) const;

    /// Registers `name` on this object's SkeletonAnimation (added when missing). The animation poses every bone:
    /// the timelines' bones by their keys, the others in their set-up pose.
    void DefineAnimation(const std::string& name, float duration, std::vector<BoneTimeline> timelines);
    SkeletonAnimation& Animation();

    /// Every bone back to its set-up pose (also what SkeletonAnimation::SetToSetupPose does).
    void SetToSetupPose();
    /// Switches the drawing of all parts on or off; the animation keeps its state.
    void Show();
    void Hide();
    bool IsShown() const;
    /// A half turn about the vertical axis (rotation 0, 180, 0) draws the rig mirrored; false turns it back.
    void SetMirrored(bool mirrored);
    bool IsMirrored() const;

    /// The pose of a timeline at time t: the first key before it, the last after it, eased between.
    static BonePose Sample(const std::vector<PoseKey>& keys, float t);

protected:
    void Awake() override;

private:
    SceneObject& Parts();
    void Apply(const std::string& bone, const BonePose& pose) const;

    Handle<SceneObject> _parts;
    std::map<std::string, Handle<SceneObject>> _bones;
    std::map<std::string, BonePose> _setup;
};

} // namespace engine
