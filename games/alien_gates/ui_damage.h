// UIDamage: the damage overlay of the alien-gate HUD: cracks added one by one as hits pile up, faded out together
// by a repair, and a red flash from the side of the screen the shot came from.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/scene/template.h"

class UIDamage : public engine::Component {
public:
    /// Template of one crack image (an Image); textures are the crack pictures it can take.
    engine::TemplatePtr imageSource;
    std::vector<engine::SpritePtr> textures;
    engine::Handle<engine::Animator> fxDamage;
    float creartimer = 0.f;

    void AddImage();
    /// Flash towards a screen point (pixels, origin bottom left): "l"/"r" split the screen at the middle, "u" is
    /// set for the upper half and "d" for the lower half.
    void PlayFxDamage(glm::vec2 sceenPos);
    void Clear();
    int CrackCount() const;

protected:
    void Start() override;
    void Update() override;
};
