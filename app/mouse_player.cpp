#include "app/mouse_player.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include <glm/geometric.hpp>

#include "app/object_path.h"
#include "app/script_driver.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_service.h"

namespace app {
namespace {

// A person: a fifth of a second to react to what the screen shows, a hand that crosses a screen in half a second.
constexpr float kReaction = 0.2f;
constexpr float kHandPixelsPerSecond = 2500.f;
// Close enough to a ship to press on it.
constexpr float kOnTarget = 24.f;
// Looking around: a click this far to the side of the centre (as a share of the width), every so often.
constexpr float kLookAround = 0.3f;
constexpr float kLookEvery = 0.7f;
constexpr int kLookLeg = 3;

struct Seen {
    engine::SceneObject* object;
    glm::vec2 at;
};

// Every object of the path drawn on the screen in front of the camera and not under the HUD.
std::vector<Seen> Visible(engine::World& world, const ObjectPath& path, std::vector<engine::SceneObject*>& scratch) {
    std::vector<Seen> out;
    engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return out;
    const glm::vec2 screen(engine::RenderService::Of(world).ScreenSize());
    auto& events = engine::ui::UiService::Of(world).Events();
    FindAllActive(world, path, scratch);
    for (engine::SceneObject* o : scratch) {
        const glm::vec3 s = camera->WorldToScreenPoint(o->GetTransform().Position());
        const glm::vec2 at(s.x, s.y);
        if (s.z <= 0.f || at.x < 0.f || at.y < 0.f || at.x >= screen.x || at.y >= screen.y ||
            events.IsPointerOverUi(at))
            continue;
        out.push_back({o, at});
    }
    return out;
}

} // namespace

bool ParseMousePlayer(ScriptLine& l, Command& c) {
    if (!l.Between(2, 3, "usage: aim-by-mouse PATH UNTIL [TIMEOUT]") || !l.Path(1))
        return false;
    if (!ParsePath(l.Word(2)))
        return l.Fail("bad path '" + l.Word(2) + "'");
    (void)c;
    return l.Count() < 3 || l.Numbers(3, 1);
}

int RunMousePlayer(ScriptDriver& d, const Command& c) {
    engine::World& world = d.App().GetWorld();
    engine::Input& input = engine::Input::Of(world);
    const ObjectPath until = *ParsePath(c.args[1]);
    const float timeout = c.numbers.empty() ? 120.f : c.numbers[0];
    const glm::vec2 screen(engine::RenderService::Of(world).ScreenSize());
    const glm::vec2 centre = screen * 0.5f;
    std::vector<engine::SceneObject*> scratch;
    glm::vec2 hand = centre;
    bool pressed = false;
    engine::Handle<engine::SceneObject> chasing;
    // Where the hand is going, as last seen. A flag beside a plain vector, not an optional: the arm64 compiler
    // cannot see that an optional's value is only read once set, and fails the build on a warning.
    glm::vec2 goal{};
    bool hasGoal = false;
    float elapsed = 0.f, nextLook = 0.f, lookAroundAt = 0.f;
    int lookClicks = 0, lookLeg = kLookLeg;
    float lookSide = 1.f;
    auto release = [&] {
        if (pressed)
            input.PointerUp(hand);
        pressed = false;
    };
    while (!FindActive(world, until)) {
        if (elapsed >= timeout) {
            release();
            d.Frame();
            return d.Fail(c, "'" + c.args[1] + "' did not show within " + FormatNumber(timeout) + " s");
        }
        if (d.App().QuitRequested()) {
            d.RequestQuit();
            return ScriptDriver::kOk;
        }
        if (elapsed >= nextLook) {
            nextLook = elapsed + kReaction;
            const std::vector<Seen> seen = Visible(world, c.path, scratch);
            const Seen* pick = nullptr;
            for (const Seen& s : seen)
                if (s.object == chasing.Get())
                    pick = &s;
            // The ship being chased while it is in view; else a new one, the one nearest the sights.
            for (const Seen& s : seen)
                if (!pick ||
                    (pick->object != chasing.Get() && glm::distance(s.at, centre) < glm::distance(pick->at, centre)))
                    pick = &s;
            if (pick) {
                if (pick->object != chasing.Get())
                    release(); // a click for each ship
                chasing = pick->object->GetHandle();
                goal = pick->at;
                hasGoal = true;
            } else {
                chasing = {};
                hasGoal = false;
                if (elapsed >= lookAroundAt) {
                    // Sweeping to and fro, further each way: three clicks to the right, six back, nine on...
                    if (++lookClicks > lookLeg) {
                        lookClicks = 1;
                        lookLeg += kLookLeg;
                        lookSide = -lookSide;
                    }
                    release();
                    hand = centre + glm::vec2(screen.x * kLookAround * lookSide, 0.f);
                    input.PointerMove(hand);
                    input.PointerDown(hand);
                    pressed = true;
                    lookAroundAt = elapsed + kLookEvery;
                }
            }
        }
        if (hasGoal) {
            const glm::vec2 way = goal - hand;
            const float most = kHandPixelsPerSecond * d.App().FixedDt();
            hand += glm::length(way) > most ? way * (most / glm::length(way)) : way;
            input.PointerMove(hand);
            if (!pressed && glm::distance(hand, goal) <= kOnTarget) {
                input.PointerDown(hand);
                pressed = true;
            }
        }
        elapsed += d.Frame();
    }
    release();
    d.Frame();
    d.Out() << "aim-by-mouse: '" << c.args[1] << "' showed after " << FormatNumber(elapsed) << " s\n";
    d.Note("round by mouse", FormatNumber(elapsed) + " s");
    return ScriptDriver::kOk;
}

} // namespace app
