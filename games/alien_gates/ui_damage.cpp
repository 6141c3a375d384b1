/*
 * Keeps the cracks as child objects of the overlay and plays the hit flash through an animator.
 * AddImage gives each new crack a random turn, place, size and picture. Clear only sets a timer,
 * and Update then fades all the children together and destroys them when it reaches zero.
 */
#include "ui_damage.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void UIDamage::Start() {
    if (engine::Animator* a = fxDamage.Get())
        a->GetSceneObject().SetActive(true);
}

// Every child counts as a crack, including those still fading, so the number drops to zero only
// after the fade has ended.
int UIDamage::CrackCount() const {
    return GetSceneObject().ChildCount();
}

void UIDamage::AddImage() {
    const int index = textures.empty() ? 0 : engine::Random::Range(0, static_cast<int>(textures.size()));
    if (engine::Unexpected(!imageSource, "the damage layer has no crack template"))
        return;
    engine::SceneObject& crack = engine::Instantiate(imageSource, &GetSceneObject(), engine::Placement::KeepLocal);
    crack.GetTransform().SetLocalEulerAngles({0.f, 0.f, static_cast<float>(engine::Random::Range(0, 360))});
    const glm::ivec2 screen = engine::RenderService::Of(GetWorld()).ScreenSize();
    // Offsets run to either side of zero by half the screen: at 1280 by 720, x lies within 640 and
    // y within 360.
    const int x = engine::Random::Range(-screen.x / 2, screen.x / 2);
    const int y = engine::Random::Range(-screen.y / 2, screen.y / 2);
    if (auto* rt = crack.GetComponent<engine::ui::RectTransform>())
        rt->anchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
    const float s = engine::Random::Range(1.f, 3.f);
    crack.GetTransform().SetLocalScale({s, s, s});
    // With no textures the crack keeps the picture of its template.
    if (auto* img = crack.GetComponent<engine::ui::Image>(); img && !textures.empty())
        img->sprite = textures[static_cast<size_t>(index)];
}

void UIDamage::PlayFxDamage(glm::vec2 sceenPos) {
    const glm::ivec2 screen = engine::RenderService::Of(GetWorld()).ScreenSize();
    const float x = std::min(sceenPos.x / static_cast<float>(screen.x), 1.f);
    const float y = std::min(sceenPos.y / static_cast<float>(screen.y), 1.f);
    engine::Animator* a = fxDamage.Get();
    if (engine::Expected(!a))
        return;
    // On a 1280 wide screen x = 960 gives 0.75 and sets "r"; the exact middle counts as left. The
    // sides are set before the trigger so that the animator has them when "hit" fires.
    a->SetBool("l", x <= 0.5f);
    a->SetBool("r", x > 0.5f);
    // y runs up from the bottom of the screen, so only one of the two is ever set.
    a->SetBool("u", y > 0.5f);
    a->SetBool("d", y <= 0.5f);
    a->SetTrigger("hit");
}

void UIDamage::Clear() {
    creartimer = 1.f;
}

void UIDamage::Update() {
    if (engine::Expected(creartimer <= 0.f))
        return;
    // Falls by 3 per second, so a fade takes a third of a second; after 0.1 s the alpha is 0.7.
    creartimer = std::max(creartimer - 3.f * GetWorld().GetTime().DeltaTime(), 0.f);
    engine::SceneObject& o = GetSceneObject();
    for (int i = 0; i < o.ChildCount(); ++i) {
        if (auto* img = o.GetChild(i).GetComponent<engine::ui::Image>())
            img->color = img->color.WithAlpha(creartimer);
    }
    if (engine::Expected(creartimer > 0.f))
        return;
    // Runs once, in the frame the timer reaches zero, as later frames return at the top. Going
    // backwards keeps the remaining indices valid if a child leaves the list at once.
    for (int i = o.ChildCount() - 1; i >= 0; --i)
        engine::Destroy(o.GetChild(i));
}
