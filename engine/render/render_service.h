// RenderService: the per-world drawing state: the screen size, the enabled cameras, and the passes drawn over
// them (the UI). BuildDrawList turns the live scene into one frame's DrawList.
#pragma once
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/visibility.h"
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
    void DrawCamera(DrawList& list, const Camera& camera);
    void Visit(SceneObject& object, struct DrawContext& context, uint32_t mask);

    World& _world;
    glm::ivec2 _screen{1280, 720};
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _sortedCameras;
    std::vector<Pass> _passes;
    int _nextPassId = 1;
    VisibilityTracker _visibility;
    int _visibilitySystem = 0;
};

} // namespace engine
