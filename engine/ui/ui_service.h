// UiService: the per-world UI runtime. It lays out every canvas (before pointer dispatch and before drawing),
// draws the canvases over the cameras in canvas order, and ray casts pointer positions into them.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/remembered_cast.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registry.h"

namespace engine::ui {

class Canvas;
class EventSystem;
class Graphic;

struct RaycastHit {
    Graphic* graphic;    // transient: valid for the current call only
    SceneObject* object; // transient
};

class UiService : public Service {
public:
    explicit UiService(World& world);
    ~UiService() override;
    static UiService& Of(World& world) { return world.GetService<UiService>(); }

    /// Recomputes every canvas's rectangles and matrices for the current screen size.
    void UpdateLayout();
    /// Places a root canvas at once (a new canvas, so that its elements have positions before the next pass).
    void PlaceRootNow(Canvas& canvas);
    /// Lays out one element and its ancestors (not its children) at once, from its root canvas down; nothing when it
    /// is not under a root canvas.
    void LayoutBranch(RectTransform& element);
    /// Appends the canvases' commands (the render pass calls this after the cameras).
    /// Draws the canvases in front of the world, or those behind it.
    void Draw(DrawList& list, bool behindWorld = false);
    /// Every ray-cast target under the screen point, front to back. Transient: valid until the next call.
    const std::vector<RaycastHit>& Raycast(glm::vec2 screen);
    EventSystem& Events() { return *_events; }

    /// The canvas draw-order layer base: UI commands sort above every camera's.
    static constexpr int32_t kLayerBase = 1 << 24;

private:
    struct CanvasEntry {
        Canvas* canvas;
        SceneObject* object;
        int32_t order;
        uint32_t seq;
    };
    struct Walk {
        float alpha = 1.f;
        bool blocks = true;
        bool clipped = false;
        ScreenRect clip;
    };
    void CollectCanvases();
    void PlaceRoot(const Canvas& canvas, RectTransform& rect, glm::ivec2 screen);
    void LayoutChildren(SceneObject& object, const RectTransform& rect);
    void LayoutOne(SceneObject& object, RectTransform& rect, const Rect& parentRect, const glm::mat4& parentToScreen);
    /// How a layout group sizes its own element: measuring every child, or from the stack it keeps.
    enum class Fit { Exact, FromStack };
    void PlaceOne(SceneObject& object, RectTransform& rect, const Rect& parentRect, const glm::mat4& parentToScreen,
                  Fit fit = Fit::Exact);
    /// What the walks need of an object's enabled pieces; its groups fold into the walk.
    struct Node {
        RectTransform* rect = nullptr;
        bool masks = false;
        bool ownPass = false; // a nested canvas that overrides sorting: drawn and hit in its own pass
    };
    static Node ReadNode(std::span<UiPiece* const> pieces, bool isRoot, Walk& walk);
    Walk StartWalk(SceneObject& canvasObject) const;
    void DrawNode(SceneObject& object, const CanvasEntry& canvas, Walk walk, DrawList& list, bool isRoot);
    void RaycastNode(SceneObject& object, Walk walk, glm::vec2 point, bool isRoot);

    World& _world;
    UiRegistry& _pieces;
    int _passId = 0;
    int _behindPassId = 0;
    int _inputSystem = 0;
    std::unique_ptr<EventSystem> _events;
    std::vector<CanvasEntry> _canvases;
    std::vector<Canvas*> _canvasesInTreeOrder;
    uint64_t _canvasesSeen = ~uint64_t{0};
    uint64_t _canvasTreeVersion = 0;
    RememberedCast<ILayoutDriver> _driverOf;
    std::vector<RaycastHit> _hits;
};

} // namespace engine::ui
