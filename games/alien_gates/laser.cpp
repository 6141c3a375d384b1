/*
 * Runs one gun's model and beam as a small state machine. Start works out the resting place, moves
 * the node ten units outward and enters Starting; Update slides it in and goes to Hidden.
 * StartDrawLine then sets off Drawing, which leads to FadeOut, where the drawing flag decides
 * whether another flash follows. SetState restarts stateTime, which times each of these steps.
 */
#include "games/alien_gates/laser.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/fx/particle_system.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/vector_motion.h"
#include "engine/scene/world.h"

namespace quasoid {

glm::vec3 Laser::RestPosition(float aspect, bool left) {
    // A straight line through the two screen shapes the guns were placed for; 1.04 is 2.37 - 1.33.
    const float k = (aspect - 1.33f) / 1.04f;
    // k is not clamped, so other shapes carry on along the line: 16:9 gives k = 0.43 and x = -4.31
    // for the left gun, a square screen k = -0.32 and x = -2.47.
    glm::vec3 p = kNarrowRest + (kWideRest - kNarrowRest) * k;
    if (!left)
        p.x = -p.x;
    return p;
}

void Laser::Start() {
    const glm::ivec2 screen = engine::RenderService::Of(GetWorld()).ScreenSize();
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    position = RestPosition(aspect, left);
    // A tall screen sees a narrow slice of the view: the gun's model shrinks with it so it does not fill the screen.
    if (const float s = std::clamp(aspect / (4.f / 3.f), 0.5f, 1.f); s < 1.f) {
        engine::SceneObject& o = GetSceneObject();
        // Each child's offset shrinks with its size, so the parts keep fitting together: a square
        // screen gives s = 0.75, and anything narrower than 2:3 stops at 0.5.
        for (int i = 0; i < o.ChildCount(); ++i) {
            engine::Transform& part = o.GetChild(i).GetTransform();
            part.SetLocalScale(part.LocalScale() * s);
            part.SetLocalPosition(part.LocalPosition() * s);
        }
    }
    _outward = position + glm::vec3(left ? -10.f : 10.f, 0.f, 0.f);
    Node().SetLocalPosition(_outward);
    if (!lr)
        lr = engine::Handle<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    if (engine::LineRenderer* l = lr.Get(); l && l->positions.size() >= 2) {
        l->positions[0] = position + glm::vec3(left ? -0.1f : 0.1f, 0.f, 2.9f);
        start = l->positions[0];
        // The far point is read before the beam is collapsed onto start below; the two must differ
        // for normalize to give a direction.
        end = l->positions[1];
        line = glm::normalize(end - start);
        l->positions[1] = start;
    }
    SetState(State::Starting);
}

void Laser::SetState(State next) {
    state = next;
    stateTime = 0.f;
    engine::LineRenderer* l = lr.Get();
    if (engine::Expected(!l || l->positions.size() < 2))
        return;
    if (next == State::Hidden) {
        l->positions[1] = start;
    } else if (next == State::Drawing) {
        l->positions[1] = start;
        // A finished fade leaves alpha at 0, so a new flash needs full opacity again.
        SetAlpha(1.f);
    }
}

void Laser::SetAlpha(float alpha) {
    if (engine::LineRenderer* l = lr.Get()) {
        l->startColor = engine::Color::White().WithAlpha(alpha);
        l->endColor = engine::Color::White().WithAlpha(alpha);
    }
}

void Laser::Update() {
    stateTime += GetWorld().GetTime().DeltaTime();
    engine::LineRenderer* l = lr.Get();
    switch (state) {
    case State::Starting:
        Node().SetLocalPosition(engine::SlerpPosition(_outward, position, stateTime));
        if (stateTime > 1.f)
            SetState(State::Hidden);
        break;
    case State::Drawing: {
        const glm::vec3 tip = start + line * (static_cast<float>(speed) * stateTime);
        if (l && l->positions.size() >= 2) {
            if (glm::length(tip - end) <= 0.5f) {
                l->positions[1] = tip;
            } else {
                l->positions[1] = end;
                SetState(State::FadeOut);
            }
        }
        break;
    }
    case State::FadeOut: {
        const float alpha = std::max(1.f - 6.f * stateTime, 0.f);
        SetAlpha(alpha);
        if (alpha <= 0.f)
            SetState(drawing ? State::Drawing : State::Hidden);
        break;
    }
    case State::Hidden:
        break;
    }
}

void Laser::ShowOverheat() {
    if (engine::SceneObject* s = smoke.Get()) {
        s->SetActive(true);
        if (auto* p = s->GetComponent<engine::ParticleSystem>()) {
            // Stopping first makes smoke that is still playing start over; HideOverheat switches
            // off only the glow and leaves the smoke object active.
            p->Stop(true);
            p->Play();
        }
    }
    if (engine::SceneObject* g = glow.Get())
        g->SetActive(true);
}

void Laser::HideOverheat() {
    if (engine::SceneObject* g = glow.Get())
        g->SetActive(false);
}

void Laser::StartDrawLine() {
    drawing = true;
    // Only a hidden beam starts here; during a fade the flag alone is enough to bring the next
    // flash.
    if (state == State::Hidden)
        SetState(State::Drawing);
}

// Clears only the flag, so a flash in progress still fades out before the beam is hidden.
void Laser::StopDrawLine() {
    drawing = false;
}

} // namespace quasoid
