/*
 * Lays out a night city once, in Awake, as directions around the eye, then turns it into screen
 * triangles each time the render service runs the pass that OnEnable adds and OnDisable removes.
 * Draw first decides whether the skyline shows at all and returns if not. It then paints back to
 * front (sky bands, stars, moon, buildings), relying on later triangles covering earlier ones. Sky
 * has to run before the moon, because it leaves in _horizonY and _hazeY the gradient that the
 * moon's shadow is coloured from.
 */
#include "device_camera/night_skyline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/guard.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_service.h"
#include "engine/render/scatter.h"
#include "engine/scene/world.h"

namespace {

using engine::Color;

// Azimuth 0 looks along +z and 90 along +x, so {90, 0} gives (1, 0, 0). The result has unit
// length.
glm::vec3 Direction(glm::vec2 azEl) {
    const float az = glm::radians(azEl.x), el = glm::radians(azEl.y);
    return {std::sin(az) * std::cos(el), std::sin(el), std::cos(az) * std::cos(el)};
}

// The view's projection taken once a frame: the skyline has a thousand corners to place.
struct Projector {
    glm::mat4 m;
    glm::vec4 rect;
    glm::vec3 eye;
    explicit Projector(const engine::Camera& c)
        : m(c.ProjectionMatrix() * c.ViewMatrix()), rect(c.PixelRect()), eye(c.Node().Position()) {}
    /// Where a direction from the eye shows on the screen; false when it is behind the view.
    bool operator()(glm::vec3 direction, glm::vec2& out) const {
        // The direction is added to the eye's own position, so the camera's translation cancels
        // out: walking never brings the city nearer, only turning moves it.
        const glm::vec4 c = m * glm::vec4(eye + direction, 1.f);
        // Dividing by a w near zero would blow up, and a negative one would mirror the point onto
        // the screen, so out is left unset and callers must check the result first.
        if (c.w <= 1e-4f)
            return false;
        out = {rect.x + (c.x / c.w * 0.5f + 0.5f) * rect.z, rect.y + (c.y / c.w * 0.5f + 0.5f) * rect.w};
        return true;
    }
};

constexpr float kGround = -35.f; // how far below the horizon the buildings reach; the ground fills on below
const Color kSkyTop = Color::Hex(0x050817);
const Color kSkyHaze = Color::Hex(0x2a2250);
const Color kGroundColor = Color::Hex(0x07080f);

} // namespace

void NightSkyline::Awake() {
    Lay();
}

// Appends to both lists without clearing them, so it is meant to run once per component. All
// random values come from one generator in sequence; adding or reordering a draw changes
// everything laid after it.
void NightSkyline::Lay() {
    engine::Scatter r{20240611u};
    size_t nearFrom = 0;
    // Two rows of blocks all the way round: a far one, bluish and low, and a near one, darker and taller.
    for (int row = 0; row < 2; ++row) {
        const bool near = row == 1;
        if (near)
            nearFrom = _buildings.size();
        for (float az = 0.f; az < 360.f;) {
            const float width = near ? r.Range(3.f, 8.f) : r.Range(2.f, 5.f);
            const float top = near ? r.Range(2.f, 13.f) : r.Range(3.f, 9.f);
            const Color c = near ? Color::Hex(0x0c1022) : Color::Hex(0x1a2140);
            // Cuts the last block at the full turn, so none crosses the seam: at azimuth 357 a
            // width of 6 becomes 3.
            const float w = std::min(width, 360.f - az);
            _buildings.push_back({{az, kGround}, {az + w, top}, c, {}});
            if (near && top > 4.f && r.Next() < 0.35f) // a tower with a mast
                _buildings.push_back({{az + w * 0.45f, top}, {az + w * 0.55f, top + r.Range(1.f, 3.f)}, c, {}});
            az += w + (near ? 0.f : r.Range(0.f, 1.f));
        }
    }
    // Lit windows on the near row, a few in each block.
    const size_t blocks = _buildings.size();
    // The bound was taken before the loop because the windows go into the same vector; a live size
    // would make the loop visit them too.
    for (size_t i = nearFrom; i < blocks; ++i) {
        // A copy, since push_back below may reallocate the vector and would leave a reference
        // dangling.
        const Patch b = _buildings[i];
        // Leaves out the masts, at most 0.8 degrees wide (a tenth of 8), and a last block cut to a
        // sliver.
        if (b.max.x - b.min.x < 2.f)
            continue;
        for (float el = b.max.y - 1.2f; el > -6.f; el -= 1.1f)
            for (float az = b.min.x + 0.5f; az + 0.5f < b.max.x; az += 0.9f)
                if (r.Next() < 0.22f)
                    _buildings.push_back({{az, el},
                                          {az + 0.45f, el + 0.6f},
                                          r.Next() < 0.7f ? Color::Hex(0xffd98a, 0.85f) : Color::Hex(0x9fd4ff, 0.7f),
                                          {}});
    }
    for (int i = 0; i < 240; ++i)
        _stars.push_back({{r.Range(0.f, 360.f), r.Range(6.f, 75.f)}, r.Range(2.2f, 4.8f), r.Range(0.f, 6.28f), {}});
    // Runs after everything is laid, because the patches and stars were pushed with empty
    // directions. Draw then only has to project them, with no trigonometry per corner.
    for (Patch& p : _buildings) {
        p.corners[0] = Direction(p.min);
        p.corners[1] = Direction({p.max.x, p.min.y});
        p.corners[2] = Direction(p.max);
        p.corners[3] = Direction({p.min.x, p.max.y});
    }
    for (Star& star : _stars)
        star.direction = Direction(star.at);
}

void NightSkyline::OnEnable() {
    const engine::Handle<NightSkyline> self = HandleAs<NightSkyline>();
    // The pass keeps a handle rather than this, so a call that comes after the component is gone
    // draws nothing.
    _pass = engine::RenderService::Of(GetWorld()).AddPass(kPassOrder, [self](engine::DrawList& list) {
        if (NightSkyline* s = self.Get())
            s->Draw(list);
    });
}

void NightSkyline::OnDisable() {
    if (auto* rs = GetWorld().FindService<engine::RenderService>())
        rs->RemovePass(_pass);
    _pass = 0;
}

void NightSkyline::Draw(engine::DrawList& list) {
    const engine::ui::RawImage* image = picture.Get();
    engine::Camera* camera = engine::Camera::Main();
    _drawn = camera && camera->projection == engine::Projection::Perspective && !(image && image->texture);
    if (engine::Expected(!_drawn))
        return;
    const Projector project(*camera);
    const glm::vec3 forward = camera->Node().Forward();
    const float viewYaw = glm::degrees(std::atan2(forward.x, forward.z));
    // Half the view's width in degrees, with room for the widest block.
    const float halfView =
        glm::degrees(std::atan(std::tan(glm::radians(camera->fieldOfView * 0.5f)) * camera->Aspect())) + 10.f;
    // The remainder gives the shortest way round: azimuth 359 against a yaw of 2 is -3, not 357,
    // so blocks on both sides of the seam are kept.
    auto inView = [&](float az) { return std::abs(std::remainder(az - viewYaw, 360.f)) <= halfView; };
    glm::vec2 horizon;
    const bool level = project(glm::normalize(glm::vec3(forward.x, 0.f, forward.z)), horizon);
    // Without a projected horizon, looking up puts it far below the screen, which leaves only
    // night, and looking down puts it far above, which leaves only ground.
    Sky(list, level ? horizon.y : (forward.y > 0.f ? -1e4f : 1e4f));
    list.BeginTriangles({});
    const float t = GetWorld().GetTime().UnscaledTime();
    glm::vec2 o;
    for (const Star& s : _stars) {
        if (!inView(s.at.x) || !project(s.direction, o))
            continue;
        // The half-width swings between 0.6 and 1.0 of the star's size, and the opacity below
        // between 0.5 and 1.0, at a different rate so the two don't pulse together.
        const float k = s.size * (0.8f + 0.2f * std::sin(1.7f * t + s.phase));
        const Color c = Color::Hex(0xf2f5ff, 0.75f + 0.25f * std::sin(0.9f * t + s.phase * 2.f));
        list.AddSolidTriangle(o + glm::vec2(-k, 0.f), o + glm::vec2(0.f, -k), o + glm::vec2(k, 0.f), c);
        list.AddSolidTriangle(o + glm::vec2(-k, 0.f), o + glm::vec2(k, 0.f), o + glm::vec2(0.f, k), c);
    }
    // The moon, a crescent: a bright disc with the sky's colour over most of it.
    const glm::vec2 moon(28.f, 21.f);
    glm::vec2 p, q;
    // The second point lies 2.2 degrees beside the moon; its distance on the screen is the radius,
    // so the moon scales with the field of view.
    if (inView(moon.x) && project(Direction(moon), p) && project(Direction(moon + glm::vec2(2.2f, 0.f)), q)) {
        const float radius = glm::distance(p, q);
        auto disc = [&](glm::vec2 c, float rad, Color color) {
            for (int i = 0; i < 24; ++i) {
                const float a0 = 6.2831853f * static_cast<float>(i) / 24.f;
                const float a1 = 6.2831853f * static_cast<float>(i + 1) / 24.f;
                list.AddSolidTriangle(c, c + rad * glm::vec2(std::cos(a0), std::sin(a0)),
                                      c + rad * glm::vec2(std::cos(a1), std::sin(a1)), color);
            }
        };
        disc(p, radius, Color::Hex(0xfff1c9));
        // The shadow takes the sky's colour where the moon stands in the haze's gradient.
        const float k = std::clamp((p.y - _horizonY) / std::max(_hazeY - _horizonY, 1.f), 0.f, 1.f);
        disc(p + radius * glm::vec2(0.45f, 0.2f), radius * 0.9f, Color::Lerp(kSkyHaze, kSkyTop, k));
    }
    list.EndTriangles();
    list.BeginTriangles({});
    glm::vec2 a, b, c, d;
    for (const Patch& patch : _buildings) {
        // Tests the patch's centre only; the 10 degrees of room in halfView cover half of the
        // widest block, which is 4.
        if (!inView(0.5f * (patch.min.x + patch.max.x)))
            continue;
        // A patch with even one corner behind the view is dropped whole, as its quad could not be
        // formed.
        if (project(patch.corners[0], a) && project(patch.corners[1], b) && project(patch.corners[2], c) &&
            project(patch.corners[3], d)) {
            list.AddSolidTriangle(a, b, c, patch.color);
            list.AddSolidTriangle(a, c, d, patch.color);
        }
    }
    list.EndTriangles();
}

void NightSkyline::Sky(engine::DrawList& list, float horizon) {
    const float w = static_cast<float>(list.Width()), top = static_cast<float>(list.Height());
    // A haze of city light from the horizon up a third of the screen, night above it, the ground below.
    const float haze = std::clamp(horizon + top * 0.35f, 0.f, top);
    const float y0 = std::clamp(horizon, 0.f, top);
    _horizonY = y0;
    _hazeY = haze;
    list.BeginTriangles({});
    auto band = [&](float lo, float hi, Color a, Color b) {
        // A band squeezed out by the clamping is skipped: with the horizon above the screen, only
        // the ground remains.
        if (engine::Expected(hi <= lo))
            return;
        const uint32_t v = list.AddVertex({0.f, lo}, a);
        list.AddVertex({w, lo}, a);
        list.AddVertex({w, hi}, b);
        list.AddVertex({0.f, hi}, b);
        list.AddTriangle(v, v + 1, v + 2);
        list.AddTriangle(v, v + 2, v + 3);
    };
    band(0.f, y0, kGroundColor, kGroundColor);
    band(y0, haze, kSkyHaze, kSkyTop);
    band(std::max(haze, y0), top, kSkyTop, kSkyTop);
    list.EndTriangles();
}
