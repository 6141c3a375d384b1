// RenderService: the per-world drawing state: the screen size, the enabled cameras and renderers, and the passes
// drawn over them (the UI). BuildDrawList turns the live scene into one frame's DrawList.
#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/visibility.h"
#include "engine/scene/slot_map.h"
#include "engine/scene/world.h"

namespace engine {

class Camera;
class Renderer;
class SceneObject;

class RenderService : public Service {
public:
    /// Also runs the visibility pass (VisibilityListener hooks) every late update, drawn or not.
    explicit RenderService(World& world);
    ~RenderService() override;
    static RenderService& Of(World& world) { return world.GetService<RenderService>(); }

    /// Pixels of the window or the headless frame; 1280x720 until the app says otherwise.
    glm::ivec2 ScreenSize() const { return _screen; }
    void SetScreenSize(glm::ivec2 size) { _screen = {size.x > 0 ? size.x : 1, size.y > 0 ? size.y : 1}; }
    /// Shown where no camera clears the frame.
    Color defaultClearColor = Color::Hex(0x1d2433);

    /// Camera bookkeeping (called by Camera on enable/disable).
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    /// The enabled main candidate with the lowest depth; null when there is none.
    Camera* MainCamera() const;
    const std::vector<Camera*>& Cameras() const { return _cameras; }

    /// Renderer bookkeeping (called by Renderer on enable/disable).
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    /// The enabled renderers in the order a depth-first walk of the loaded scenes meets them (an object before its
    /// children, an object's components in order): a camera draws them in this order before sorting. Rebuilt only
    /// after a renderer came or went or the tree was reordered. Transient: valid until the scene changes.
    const std::vector<Renderer*>& Renderers();

    /// A pass drawn after every camera, in ascending order (the UI registers one); a negative order draws before
    /// the cameras, behind the world. Returns an id for RemovePass.
    int AddPass(int order, std::function<void(DrawList&)> pass);
    void RemovePass(int id);

    /// Rebuilds `list` for the current state of the world: each camera's renderers (sorted), then the passes.
    void BuildDrawList(DrawList& list);

private:
    struct Pass {
        int id;
        int order;
        std::function<void(DrawList&)> draw;
    };
    void DrawCamera(DrawList& list, const Camera& camera, const std::vector<Renderer*>& renderers);
    void CollectRenderers(const SceneObject& object);

    World& _world;
    glm::ivec2 _screen{1280, 720};
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _sortedCameras;
    SlotMap<Renderer*> _enabled; // by component: the renderer, while it is enabled
    size_t _enabledCount = 0;
    std::vector<Renderer*> _inTreeOrder;
    bool _orderStale = false;
    uint64_t _orderTreeVersion = 0;
    std::vector<Pass> _passes;
    int _nextPassId = 1;
    VisibilityTracker _visibility;
    int _visibilitySystem = 0;
};

} // namespace engine
