/*
 * Draws UI images and raw textures into the canvas draw list and answers whether a point hits an
 * image. DrawUi takes the tinted colour and the local rectangle, works out the filled part, and
 * passes the result to DrawShape or, for a radial fill, straight to DrawLook. Sprites and plain
 * looks each have their own triangle store in the component, and DrawLook compares the new look
 * with the last one to tell its store whether anything changed. A partial fill may change the
 * list's clip, which is shared with whatever draws next, so it is put back before returning.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/guard.h"

namespace engine::ui {
namespace {

// Shrinks one side and keeps the centre: a 200 x 100 box with aspect 1 has ratio 2, so the width
// becomes 100. A zero or negative size or aspect returns the box as it was, which also avoids
// dividing by zero.
Rect FitAspect(Rect r, float aspect) {
    const glm::vec2 size = r.Size();
    if (aspect <= 0.f || size.x <= 0.f || size.y <= 0.f)
        return r;
    glm::vec2 fit = size;
    if (size.x / size.y > aspect) {
        fit.x = size.y * aspect;
    } else {
        fit.y = size.x / aspect;
    }
    const glm::vec2 c = r.Center();
    return {c - 0.5f * fit, c + 0.5f * fit};
}

} // namespace

// Must cover each value the drawing in DrawLook reads; a field left out here would let a changed
// look pass as the same.
bool Image::Look::operator==(const Look& o) const {
    return kind == o.kind && box.min == o.box.min && box.max == o.box.max && radius == o.radius &&
           startDeg == o.startDeg && sweepDeg == o.sweepDeg && color == o.color;
}

void Image::DrawShape(UiDrawContext& ctx, const ScreenMap& map, Rect box, Color c) {
    if (sprite) {
        _spriteTriangles.Draw(ctx.list, ctx.NextKey(), map, sprite, box.min, box.max, c, grey, kWholePlane);
        return;
    }
    // Indexed by the value of ImageShape, so the order here must follow that enum.
    static constexpr Look::Kind kKinds[] = {Look::Kind::Rect, Look::Kind::RoundedRect, Look::Kind::Ellipse};
    DrawLook(ctx, map, {kKinds[static_cast<int>(shape)], box, cornerRadius, 0.f, 0.f, c});
}

void Image::DrawLook(UiDrawContext& ctx, const ScreenMap& map, const Look& look) {
    // A canvas is never culled here (masked rows are skipped before they draw), so the triangles cover the plane.
    const bool same = look == _look;
    // Stored only after the comparison above, which would otherwise compare the look with itself.
    _look = look;
    ctx.list.BeginTriangles(ctx.NextKey());
    _kept.Fill(ctx.list, map, kWholePlane, same, [&](const ScreenRect&) {
        const Rect& b = look.box;
        switch (look.kind) {
        case Look::Kind::Rect:
            shapes::Rect(ctx.list, map, b.min, b.max, look.color);
            break;
        case Look::Kind::RoundedRect:
            shapes::RoundedRect(ctx.list, map, b.min, b.max, look.radius, look.color);
            break;
        case Look::Kind::Ellipse:
            shapes::Ellipse(ctx.list, map, b.Center(), 0.5f * b.Size(), look.color);
            break;
        case Look::Kind::Pie:
            shapes::Pie(ctx.list, map, b.Center(), 0.5f * b.Size(), look.startDeg, look.sweepDeg, look.color);
            break;
        }
    });
    ctx.list.EndTriangles();
}

void Image::DrawUi(UiDrawContext& ctx, const RectTransform& rt) {
    const Color c = EffectiveColor(ctx);
    if (engine::Expected(c.a <= 0.f))
        return;
    const ScreenMap map = MapOf(rt);
    Rect box = rt.LocalRect();
    if (preserveAspect && sprite)
        box = FitAspect(box, sprite->aspect);
    // A full fill takes the plain path and so needs neither a pie nor a clip.
    if (type != ImageType::Filled || fillAmount >= 1.f) {
        DrawShape(ctx, map, box, c);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (engine::Expected(amount <= 0.f))
        return;
    if (fillMethod == FillMethod::Radial360) {
        // Degrees with 0 at the right and 90 at the top, in the order of fillOrigin. Origin 2,
        // clockwise, amount 0.25 starts at 90 and sweeps -90, ending at the right.
        static constexpr float kStart[4] = {-90.f, 0.f, 90.f, 180.f};
        const float start = kStart[std::clamp(fillOrigin, 0, 3)];
        DrawLook(ctx, map, {Look::Kind::Pie, box, 0.f, start, (fillClockwise ? -360.f : 360.f) * amount, c});
        return;
    }
    Rect part = box;
    const glm::vec2 size = box.Size();
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) {
            // Filling from the far side moves the near edge: x from 0 to 200 with amount 0.25
            // leaves 150 to 200.
            part.min.x = box.max.x - size.x * amount;
        } else {
            part.max.x = box.min.x + size.x * amount;
        }
    } else {
        if (fillOrigin == 1) {
            part.min.y = box.max.y - size.y * amount;
        } else {
            part.max.y = box.min.y + size.y * amount;
        }
    }
    // A plain rectangle cut short is still a rectangle, so it is drawn smaller without a scissor
    // and stays exact when rotated.
    if (!sprite && shape == ImageShape::Rect) {
        DrawShape(ctx, map, part, c);
        return;
    }
    // Shapes and sprites are cut by a scissor over the filled part (exact for unrotated elements).
    const bool hadClip = ctx.list.HasClip();
    const ScreenRect previous = ctx.list.Clip();
    glm::vec2 a, b;
    map.Map(part.min, a);
    map.Map(part.max, b);
    // Mapping can swap which corner is lower on an axis, so each side is picked by min and max.
    ScreenRect cut{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (hadClip)
        cut = cut.Intersect(previous);
    ctx.list.SetClip(cut);
    // Draws the full box, so an ellipse or rounded corner keeps its form and a change of
    // fillAmount alone leaves the look equal.
    DrawShape(ctx, map, box, c);
    if (hadClip) {
        ctx.list.SetClip(previous);
    } else {
        ctx.list.ClearClip();
    }
}

bool Image::HitLocal(glm::vec2 local, const RectTransform& rt) const {
    const Rect r = rt.LocalRect();
    if (!r.Contains(local))
        return false;
    if (shape == ImageShape::Ellipse && !sprite) {
        // Scales the offset so that the ellipse becomes a unit circle. In a 200 x 100 rectangle, a
        // point (80, 40) from the centre gives 0.8 and 0.8, sum of squares 1.28, a miss. The lower
        // bound prevents division by zero.
        const glm::vec2 d = (local - r.Center()) / glm::max(0.5f * r.Size(), glm::vec2(1e-6f));
        return d.x * d.x + d.y * d.y <= 1.f;
    }
    return true;
}

void RawImage::DrawUi(UiDrawContext& ctx, const RectTransform& rt) {
    const Color c = EffectiveColor(ctx);
    if (engine::Expected(c.a <= 0.f))
        return;
    const Rect box = rt.LocalRect();
    if (!texture) {
        ctx.list.BeginTriangles(ctx.NextKey());
        shapes::Rect(ctx.list, MapOf(rt), box.min, box.max, c);
        ctx.list.EndTriangles();
        return;
    }
    // uvRect has its origin at the bottom of the picture; texture rows run from the top.
    const glm::vec2 uv0{uvRect.x, 1.f - (uvRect.y + uvRect.w)};
    // For uvRect (0, 0.5, 1, 0.5), the upper half, v runs from 0 to 0.5. A negative height makes
    // the first v the larger one, which flips the picture.
    const glm::vec2 uv1{uvRect.x + uvRect.z, 1.f - uvRect.y};
    ctx.list.BeginTriangles(ctx.NextKey(), texture.get());
    shapes::TexturedRect(ctx.list, MapOf(rt), box.min, box.max, c, uv0, uv1);
    ctx.list.EndTriangles();
}

} // namespace engine::ui
