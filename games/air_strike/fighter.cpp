/*
 * Turns touches into rocket launches and keeps the plane's rockets in supply. A press puts up the
 * marker and installs the release handler; the release measures the hold and may call Fire. Fire
 * moves the front rocket from the loaded list to the flown list, and the shot that empties the
 * loaded list starts the reload, which fills the mounts again. The class-wide Aim::isActive flag
 * lets one press through at a time, so each path that ends a press has to see it cleared.
 */
#include "games/air_strike/fighter.h"

#include <glm/common.hpp>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "games/air_strike/aim.h"
#include "games/air_strike/game.h"
#include "games/air_strike/progressive_task.h"
#include "games/air_strike/rocket.h"
#include "games/air_strike/rocket_recharger.h"
#include "games/air_strike/touch_glass.h"
#include "games/air_strike/ui.h"

namespace Exterminator {

void Fighter::Awake() {
    ClaimInstance();
}

void Fighter::Start() {
    // LeaveScene and Reset both depend on the position captured here; before Start both points are
    // zero, and either call would move the plane towards the origin.
    startPosition = Node().Position();
    outPosition = startPosition + glm::vec3(0.f, 13.5f, 0.f);
    // The touch callback is class-wide, so it holds a handle instead of this and does nothing once
    // the plane is gone.
    const engine::Handle<Fighter> self = HandleAs<Fighter>();
    TouchGlass::SetOnTouchStart([self] {
        if (Fighter* f = self.Get())
            f->OnPress();
    });
}

void Fighter::OnDestroy() {
    TouchGlass::ClearOnTouchStart();
    TouchGlass::ClearOnTouchEnd();
    SceneSingleton<Fighter>::OnDestroy();
}

void Fighter::Update() {
    // The step is per frame: at 60 frames a second it makes 2100 degrees a second, at 30 half
    // that.
    if (engine::SceneObject* p = propeller.Get())
        p->GetTransform().Rotate({0.f, PROPELLER_SPEED, 0.f});
}

void Fighter::EnableFire() {
    TouchGlass::isEnabled = true;
}

void Fighter::DisableFire() {
    TouchGlass::isEnabled = false;
    if (engine::Expected(!TouchGlass::HasOnTouchEnd()))
        return;
    // The surface now ignores the release of a press still held, so its marker would stay on screen for good.
    TouchGlass::ClearOnTouchEnd();
    // With no live marker to hide, the flag has to be cleared by hand, or OnPress would turn away
    // every later press.
    if (Aim* aim = _pendingMarker.Get()) {
        aim->Hide();
    } else {
        Aim::isActive = false;
    }
    _pendingMarker.Reset();
}

void Fighter::LeaveScene() {
    const engine::Handle<Fighter> self = HandleAs<Fighter>();
    // Blends from start to exit: p = 0.5 puts the plane 6.75 units above its start.
    ProgressiveTask::Execute(
        [self](float p) {
            if (Fighter* f = self.Get())
                f->Node().SetPosition(glm::mix(f->startPosition, f->outPosition, p));
        },
        LEAVE_TIME);
}

void Fighter::Reset() {
    Node().SetPosition(startPosition);
}

int Fighter::RocketCount() const {
    int n = 0;
    // Handles of destroyed rockets stay in the list until the next Fire, so the size alone could
    // be too high.
    for (const auto& r : rockets)
        n += r ? 1 : 0;
    return n;
}

void Fighter::ReportRockets() {
    if (updateRocketCounter)
        updateRocketCounter(RocketCount());
}

void Fighter::RechargeRockets() {
    // Rockets are appended, not replaced, so the loaded list should be empty on entry: six mounts
    // over two leftovers would give eight.
    engine::SceneObject* holders = rocketHolders.Get();
    if (holders && rocketTemplate) {
        for (int i = 0; i < holders->ChildCount(); ++i) {
            engine::SceneObject& mount = holders->GetChild(i);
            // A rocket that has flown is loaded again; a new one only when none is spent yet.
            Rocket* r = nullptr;
            for (auto it = _flown.begin(); it != _flown.end() && !r; ++it) {
                if (Rocket* spent = it->Get(); spent && spent->IsSpent()) {
                    r = spent;
                    _flown.erase(it);
                }
            }
            if (r) {
                engine::Transform& node = r->Node();
                // The rocket comes back from wherever it flew, so its local offset and rotation
                // are cleared to line it up with the mount.
                node.SetParent(&mount.GetTransform(), false);
                node.SetLocalPosition({0.f, 0.f, 0.f});
                node.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
                r->Reload();
                r->GetSceneObject().SetActive(true);
            } else {
                r = engine::Instantiate(rocketTemplate, &mount, engine::Placement::KeepLocal).GetComponent<Rocket>();
            }
            // A template without a Rocket component adds no entry for this mount.
            if (r)
                rockets.push_back(r->HandleAs<Rocket>());
        }
    }
    ReportRockets();
    Game::PlaySound("RocketRecharge", false);
}

void Fighter::Fire(glm::vec3 rocketTarget) {
    // Dropping dead handles first is what lets the front one be used below without a null check.
    std::erase_if(rockets, [](const engine::Handle<Rocket>& r) { return !r; });
    if (rockets.empty()) {
        Game::PlaySound("NoRockets", false);
        return;
    }
    Rocket* rocket = rockets.front().Get();
    rockets.erase(rockets.begin());
    rocket->Launch(rocketTarget);
    std::erase_if(_flown, [](const engine::Handle<Rocket>& r) { return !r; });
    _flown.push_back(rocket->HandleAs<Rocket>());
    // Shots tried during the reload end at the empty check above, so they cannot start a second
    // one.
    if (rockets.empty()) {
        const engine::Handle<Fighter> self = HandleAs<Fighter>();
        if (RocketRecharger* recharger = RocketRecharger::GetInstance()) {
            recharger->Recharge([self] {
                if (Fighter* f = self.Get())
                    f->RechargeRockets();
            });
        } else {
            engine::Log::Warning("Fighter: no reload bar in the scene; rockets reload without one");
            Game::Defer(
                [self] {
                    if (Fighter* f = self.Get())
                        f->RechargeRockets();
                },
                RocketRecharger::RECHARGE_TIME);
        }
    }
    ReportRockets();
}

void Fighter::OnPress() {
    if (engine::Expected(Aim::isActive))
        return; // one marker at a time
    // Set before the marker is made, so the press counts even when there is no template.
    Aim::isActive = true;
    engine::Handle<Aim> marker;
    if (aimTemplate) {
        // The marker put away after the last press is shown again; a new one only when there is none yet.
        engine::SceneObject* copy = nullptr;
        if (Aim* kept = _marker.Get(); kept && !kept->GetSceneObject().ActiveSelf()) {
            copy = &kept->GetSceneObject();
        } else {
            UI* hud = UI::GetInstance();
            copy =
                &engine::Instantiate(aimTemplate, hud ? &hud->GetSceneObject() : nullptr, engine::Placement::KeepLocal);
        }
        copy->GetTransform().SetPosition({TouchGlass::startPosition, 0.f});
        copy->GetTransform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        copy->SetActive(true);
        // A copy without an Aim leaves the handle empty; the release can still fire and then
        // clears the flag itself.
        if (Aim* aim = copy->GetComponent<Aim>()) {
            aim->Show();
            marker = aim->HandleAs<Aim>();
            _marker = marker;
        }
    }
    // Kept beside the callback's own copy so that DisableFire can reach the marker without a
    // release.
    _pendingMarker = marker;
    const engine::Handle<Fighter> self = HandleAs<Fighter>();
    TouchGlass::SetOnTouchEnd([self, marker] {
        if (Fighter* f = self.Get())
            f->OnRelease(marker);
    });
}

void Fighter::OnRelease(engine::Handle<Aim> marker) {
    // The marker was passed by value, so it outlives the callback being cleared here.
    TouchGlass::ClearOnTouchEnd();
    _pendingMarker.Reset();
    // Frame times are floats: thirty 1/60 s frames or fifty 0.01 s frames must both count as half a second.
    constexpr float kSlack = 1e-4f;
    // A summed hold of 0.49995 s passes, as 0.50005 reaches 0.5; a hold of 0.49 s does not.
    if (TouchGlass::touchDuration + kSlack >= Aim::TIME) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            const glm::vec3 world = camera->ScreenToWorldPoint({TouchGlass::startPosition, 0.f});
            Fire({world.x, world.y, static_cast<float>(AIM_Z)});
        }
    }
    // Runs for short holds too: they launch nothing, but their marker still has to go.
    if (Aim* aim = marker.Get()) {
        aim->Hide();
    } else {
        Aim::isActive = false;
    }
}

} // namespace Exterminator
