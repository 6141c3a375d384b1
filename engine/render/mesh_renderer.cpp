#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/core/guard.h"
#include "engine/render/shape_builder.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// How far a model matrix stretches a length at most: its longest axis.
float LargestScale(const glm::mat4& model) {
    return std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
}
} // namespace

void MeshRenderer::MeasureMesh() {
    if (engine::Expected(_measured == mesh))
        return;
    _measured = mesh;
    _centre = mesh ? mesh->Center() : glm::vec3(0.f);
    _radius = mesh ? mesh->Radius() : 0.f;
}

void MeshRenderer::OnEnable() {
    if (engine::Expected(!mesh))
        return;
    MeasureMesh();
    const size_t n = mesh->positions.size();
    _view.reserve(n);
    _screen.reserve(n);
    _mapped.reserve(n);
    _faces.reserve(mesh->triangles.size() / 3);
}

void MeshRenderer::Draw(DrawContext& ctx) {
    if (engine::Expected(!mesh || mesh->triangles.size() < 3))
        return;
    const glm::mat4 model = Node().WorldMatrix();
    const glm::mat4 modelView = ctx.view * model;
    // A mesh wholly outside the view is skipped before any of its vertices is touched.
    MeasureMesh();
    if (engine::Expected(
            !ctx.camera.SphereInView(glm::vec3(modelView * glm::vec4(_centre, 1.f)), _radius * LargestScale(model))))
        return;
    const ScreenMap map = ctx.MapFor(model);
    const size_t n = mesh->positions.size();
    _view.resize(n);
    _screen.resize(n);
    _mapped.resize(n);
    for (size_t i = 0; i < n; ++i)
        _view[i] = glm::vec3(modelView * glm::vec4(mesh->positions[i], 1.f));
    // A point is put on the screen the first time a face toward the camera needs it: those of back faces never are.
    std::fill(_mapped.begin(), _mapped.end(), kUnmapped);
    const auto onScreen = [&](uint32_t i) {
        if (_mapped[i] == kUnmapped)
            _mapped[i] = map.Map(mesh->positions[i], _screen[i]) ? kMapped : kBehind;
        return _mapped[i] == kMapped;
    };
    const bool ortho = ctx.camera.projection == Projection::Orthographic;
    // Light in view space, so shading follows the world light whatever the camera does.
    const glm::vec3 light = glm::normalize(glm::vec3(ctx.view * glm::vec4(glm::normalize(lightDirection), 0.f)));
    _faces.clear();
    const auto& tri = mesh->triangles;
    _faces.reserve(tri.size() / 3); // once per renderer: every later frame reuses it
    for (uint32_t t = 0; t + 2 < tri.size(); t += 3) {
        const uint32_t a = tri[t], b = tri[t + 1], c = tri[t + 2];
        const glm::vec3 nrm = glm::cross(_view[b] - _view[a], _view[c] - _view[a]);
        const glm::vec3 centre = (_view[a] + _view[b] + _view[c]) / 3.f;
        const float facing = ortho ? nrm.z : glm::dot(nrm, centre);
        if (facing >= 0.f)
            continue; // back face
        if (!onScreen(a) || !onScreen(b) || !onScreen(c))
            continue; // a corner behind the viewer
        const float len = glm::length(nrm);
        const float lit = len > 1e-9f ? std::max(0.f, glm::dot(nrm / len, light)) : 0.f;
        Color col = color;
        if (!mesh->faceColors.empty())
            col = col * mesh->faceColors[std::min<size_t>(t / 3, mesh->faceColors.size() - 1)];
        const float k = ambient + (1.f - ambient) * lit;
        col = {col.r * k, col.g * k, col.b * k, col.a};
        _faces.push_back({centre.z, t, col});
    }
    std::sort(_faces.begin(), _faces.end(), [](const Face& x, const Face& y) {
        return x.depth != y.depth ? x.depth > y.depth : x.triangle < y.triangle;
    });
    if (sortTrianglesWithFrame) {
        // One command of faces, each keyed by its own depth (view-space z is the same forward distance ctx.Depth
        // measures), in drawing order: far to near, then by triangle.
        ctx.list.BeginTriangles({});
        for (const Face& f : _faces) {
            ctx.list.AddFace(ctx.Key(*this, f.depth));
            ctx.list.AddSolidTriangle(_screen[tri[f.triangle]], _screen[tri[f.triangle + 1]],
                                      _screen[tri[f.triangle + 2]], f.color);
        }
        ctx.list.EndTriangles();
        return;
    }
    const glm::vec3 centre = glm::vec3(model * glm::vec4(_centre, 1.f));
    ctx.list.BeginTriangles(ctx.Key(*this, ctx.Depth(centre)));
    for (const Face& f : _faces) {
        ctx.list.AddSolidTriangle(_screen[tri[f.triangle]], _screen[tri[f.triangle + 1]], _screen[tri[f.triangle + 2]],
                                  f.color);
    }
    ctx.list.EndTriangles();
}

} // namespace engine
