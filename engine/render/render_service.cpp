/*
 * Turns the live world into one frame's list of draw commands. Renderers coming or going only mark
 * the tree-ordered list stale; the next Renderers() call, from the visibility system or
 * BuildDrawList, rebuilds it by walking the loaded scenes. BuildDrawList picks the clear colour,
 * then appends the passes of negative order, the active cameras by rising depth and the remaining
 * passes, so later groups lie over earlier ones.
 */
#include "engine/render/render_service.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace engine {

RenderService::RenderService(World& world) : _world(world) {
    // Room for a busy scene's renderers, so the list rebuilt when one comes or goes does not grow mid-game.
    _inTreeOrder.reserve(1024);
    _visibilitySystem =
        world.AddSystem(Phase::LateUpdate, [this](float) { _visibility.Update(_cameras, Renderers()); });
}

RenderService::~RenderService() {
    // The system's callback captures this, so it must leave the world before the members it reads
    // are gone.
    _world.RemoveSystem(_visibilitySystem);
}

void RenderService::AddCamera(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end())
        _cameras.push_back(&camera);
}

void RenderService::RemoveCamera(Camera& camera) {
    std::erase(_cameras, &camera);
}

void RenderService::AddRenderer(Renderer& renderer) {
    Renderer*& slot = _enabled.Get(renderer);
    // A filled slot means the renderer is already listed. Counting it twice would keep the walk in
    // CollectRenderers from ending early.
    if (engine::Expected(slot))
        return;
    slot = &renderer;
    ++_enabledCount;
    _orderStale = true;
}

void RenderService::RemoveRenderer(Renderer& renderer) {
    if (engine::Expected(!_enabled.Find(renderer)))
        return;
    _enabled.Erase(renderer);
    --_enabledCount;
    _orderStale = true;
}

const std::vector<Renderer*>& RenderService::Renderers() {
    // Two things outdate the list: a renderer added or removed, which sets the flag, and a new
    // tree version, which catches a reordering that leaves the set of renderers alone.
    if (_orderStale || _orderTreeVersion != _world.TreeVersion()) {
        _orderStale = false;
        _orderTreeVersion = _world.TreeVersion();
        _inTreeOrder.clear();
        _world.Scenes().ForEachLoadedScene([&](Scene& scene) {
            for (const auto& root : scene.Roots())
                CollectRenderers(*root);
        });
    }
    return _inTreeOrder;
}

void RenderService::CollectRenderers(const SceneObject& object) {
    // An enabled renderer's object is active, so inactive branches are skipped; the walk ends once all are found.
    if (engine::Expected(_inTreeOrder.size() == _enabledCount || !object.ActiveSelf() || object.IsDestroyed()))
        return;
    for (const auto& c : object.Components()) {
        if (Renderer* const* r = _enabled.Find(*c))
            _inTreeOrder.push_back(*r);
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        CollectRenderers(object.GetChild(i));
}

Camera* RenderService::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : _cameras) {
        // The strict comparison leaves a tie in depth to the camera added first.
        if (c->isMain && c->IsActiveAndEnabled() && (!best || c->depth < best->depth))
            best = c;
    }
    return best;
}

int RenderService::AddPass(int order, std::function<void(DrawList&)> pass) {
    const int id = _nextPassId++;
    _passes.push_back({id, order, std::move(pass)});
    // Passes of equal order keep the order they were added in. BuildDrawList relies on the sorting
    // to stop at the first order that is not negative.
    std::stable_sort(_passes.begin(), _passes.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void RenderService::RemovePass(int id) {
    std::erase_if(_passes, [id](const Pass& p) { return p.id == id; });
}

void RenderService::BuildDrawList(DrawList& list) {
    _sortedCameras.clear();
    for (Camera* c : _cameras) {
        if (c->IsActiveAndEnabled())
            _sortedCameras.push_back(c);
    }
    // Insertion sort: stable, and unlike std::stable_sort it needs no temporary buffer (a steady frame allocates
    // nothing); there are only a few cameras.
    for (size_t i = 1; i < _sortedCameras.size(); ++i) {
        for (size_t j = i; j > 0 && _sortedCameras[j]->depth < _sortedCameras[j - 1]->depth; --j) {
            std::swap(_sortedCameras[j], _sortedCameras[j - 1]);
        }
    }
    Color clear = defaultClearColor;
    // The lowest active camera alone decides the clear colour, even when its viewport is smaller
    // than the screen.
    if (!_sortedCameras.empty() && _sortedCameras.front()->clearFlags == ClearFlags::SolidColor) {
        clear = _sortedCameras.front()->backgroundColor;
    }
    list.Begin(_screen.x, _screen.y, clear);
    const std::vector<Renderer*>& renderers = Renderers();
    size_t pass = 0;
    // The index ends at the first pass that is not negative, where the loop after the cameras
    // picks up: orders -5, 0 and 10 leave it at 1.
    for (; pass < _passes.size() && _passes[pass].order < 0; ++pass) {
        if (_passes[pass].draw)
            _passes[pass].draw(list);
        list.ClearClip();
    }
    for (size_t i = 0; i < _sortedCameras.size(); ++i)
        DrawCamera(list, *_sortedCameras[i], renderers);
    for (size_t i = pass; i < _passes.size(); ++i) {
        list.ClearClip();
        if (_passes[i].draw)
            _passes[i].draw(list);
    }
    list.ClearClip();
}

void RenderService::DrawCamera(DrawList& list, const Camera& camera, const std::vector<Renderer*>& renderers) {
    const size_t first = list.CommandCount();
    const glm::vec4 r = camera.PixelRect();
    // A later camera that clears paints its viewport with its background first.
    if (camera.clearFlags == ClearFlags::SolidColor && &camera != _sortedCameras.front()) {
        // The lowest possible layer and order make SortFrom put this quad beneath what the
        // renderers add with higher ones.
        list.BeginTriangles({INT32_MIN, INT32_MIN, 0.f, list.NextSeq()});
        const uint32_t b = list.AddVertex({r.x, r.y}, camera.backgroundColor);
        list.AddVertex({r.x + r.z, r.y}, camera.backgroundColor);
        list.AddVertex({r.x + r.z, r.y + r.w}, camera.backgroundColor);
        list.AddVertex({r.x, r.y + r.w}, camera.backgroundColor);
        list.AddTriangle(b, b + 1, b + 2);
        list.AddTriangle(b, b + 2, b + 3);
        list.EndTriangles();
    }
    const bool fullScreen = r.x <= 0.f && r.y <= 0.f && r.x + r.z >= static_cast<float>(_screen.x) &&
                            r.y + r.w >= static_cast<float>(_screen.y);
    if (fullScreen) {
        list.ClearClip();
    } else {
        list.SetClip({r.x, r.y, r.x + r.z, r.y + r.w});
    }
    const glm::mat4 view = camera.ViewMatrix();
    ScreenMap vp = camera.MapFor(glm::mat4(1.f));
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * view;
    // Only the viewport's scale and offset are wanted here: DrawContext::MapFor fills m with
    // viewProjection times the model.
    vp.m = glm::mat4(1.f);
    DrawContext context{list, camera, view, viewProjection, vp};
    const uint32_t mask = camera.cullingMask;
    for (Renderer* r : renderers) {
        // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
        // Layer 3 tests the mask's value 8; a layer of 32 or above is skipped.
        if (r->renderLayer < 32 && (mask & (1u << r->renderLayer)) != 0)
            r->Draw(context);
    }
    list.ClearClip();
    // Sorting starts at this camera's first command, so passes and cameras already in the list
    // stay beneath it.
    list.SortFrom(first);
}

} // namespace engine
