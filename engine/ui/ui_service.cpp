#include "engine/ui/ui_service.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/input/input.h"
#include "engine/render/render_service.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace engine::ui {

UiService::UiService(World& world)
    : _world(world), _pieces(UiRegistry::Of(world)), _events(std::make_unique<EventSystem>(*this, world)) {
    // Input first: its system must run before ours in the input phase.
    Input& input = Input::Of(world);
    _inputSystem = world.AddSystem(Phase::Input, [this, &input](float) {
        if (engine::Expected(input.FrameEvents().empty()))
            return;
        UpdateLayout(); // hit tests see what the last changes made, not last frame's picture
        _events->Process(input.FrameEvents());
    });
    _passId = RenderService::Of(world).AddPass(1000, [this](DrawList& list) { Draw(list); });
    _behindPassId = RenderService::Of(world).AddPass(-1000, [this](DrawList& list) { Draw(list, true); });
}

UiService::~UiService() {
    _world.RemoveSystem(_inputSystem);
    if (auto* rs = _world.FindService<RenderService>()) {
        rs->RemovePass(_passId);
        rs->RemovePass(_behindPassId);
    }
}

void UiService::CollectCanvases() {
    // The canvases in tree order change only when one comes or goes or the tree is reordered; which of them draw,
    // and in what order, is read every pass (activation, enabling and the sorting fields change freely).
    if (_canvasesSeen != _pieces.CanvasesChanged() || _canvasTreeVersion != _world.TreeVersion()) {
        _canvasesSeen = _pieces.CanvasesChanged();
        _canvasTreeVersion = _world.TreeVersion();
        _canvasesInTreeOrder = _pieces.Canvases();
        std::sort(_canvasesInTreeOrder.begin(), _canvasesInTreeOrder.end(), [](const Canvas* a, const Canvas* b) {
            return PrecedesInTree(a->GetSceneObject(), b->GetSceneObject());
        });
    }
    _canvases.clear();
    uint32_t seq = 0;
    for (Canvas* c : _canvasesInTreeOrder) {
        SceneObject& o = c->GetSceneObject();
        // An object's first canvas speaks for it, as it does for every other lookup.
        if (!c->Enabled() || !o.ActiveInHierarchy() || _pieces.First<Canvas>(o) != c)
            continue;
        if (!c->overrideSorting && _pieces.UnderCanvas(o))
            continue; // drawn in its parent canvas's pass (Canvas::IsOrderRoot)
        _canvases.push_back({c, &o, c->sortingOrder, seq++});
    }
    std::sort(_canvases.begin(), _canvases.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
}

void UiService::UpdateLayout() {
    CollectCanvases();
    const glm::ivec2 screen = RenderService::Of(_world).ScreenSize();
    for (const CanvasEntry& e : _canvases) {
        if (_pieces.UnderCanvas(*e.object))
            continue; // laid out with its parent canvas
        if (auto* rt = _pieces.First<RectTransform>(*e.object)) {
            PlaceRoot(*e.canvas, *rt, screen);
            LayoutChildren(*e.object, *rt);
        }
    }
}

void UiService::PlaceRoot(const Canvas& canvas, RectTransform& rt, glm::ivec2 screen) {
    // A root canvas covers the screen; its Transform maps canvas units to pixels, so world positions of UI
    // elements are screen pixels.
    const float s = canvas.ScaleFor(screen);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0.f, 0.f};
    rt.sizeDelta = glm::vec2(screen) / s;
    Transform& t = rt.Node();
    t.SetLocalScale({s, s, 1.f});
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    rt.ApplyLayout(Rect{{0.f, 0.f}, glm::vec2(screen)}, glm::mat4(1.f));
}

void UiService::PlaceRootNow(Canvas& canvas) {
    if (auto* rt = _pieces.First<RectTransform>(canvas.GetSceneObject())) {
        PlaceRoot(canvas, *rt, RenderService::Of(_world).ScreenSize());
    }
}

void UiService::LayoutChildren(SceneObject& o, const RectTransform& rect) {
    if (auto* group = _pieces.First<LayoutGroup>(o); group && group->Enabled())
        group->ArrangeChildren(rect, _pieces);
    for (int i = 0; i < o.ChildCount(); ++i) {
        SceneObject& child = o.GetChild(i);
        if (!child.ActiveSelf() || child.IsDestroyed())
            continue;
        if (auto* crt = _pieces.First<RectTransform>(child)) {
            LayoutOne(child, *crt, rect.LocalRect(), rect.LocalToScreen());
        }
    }
}

void UiService::LayoutOne(SceneObject& o, RectTransform& rt, const Rect& parentRect, const glm::mat4& parentToScreen) {
    PlaceOne(o, rt, parentRect, parentToScreen);
    LayoutChildren(o, rt);
}

void UiService::PlaceOne(SceneObject& o, RectTransform& rt, const Rect& parentRect, const glm::mat4& parentToScreen,
                         Fit fit) {
    for (UiPiece* p : _pieces.PiecesOf(o)) {
        if (!p->Enabled())
            continue;
        if (p->PieceKind() == UiPieceKind::Fitter)
            static_cast<AspectRatioFitter*>(p)->Apply(rt, parentRect.Size());
        if (p->PieceKind() == UiPieceKind::Layout) {
            const auto* group = static_cast<LayoutGroup*>(p);
            if (fit == Fit::Exact) {
                group->FitOwnSize(rt, _pieces);
            } else {
                group->FitOwnSizeFromStack(rt, _pieces);
            }
        }
    }
    if (Component* d = rt.drivenBy.Get()) {
        if (ILayoutDriver* driver = _driverOf(*d); driver && d->IsActiveAndEnabled()) {
            driver->DriveLayout(rt, parentRect.Size());
        }
    }
    rt.ApplyLayout(parentRect, parentToScreen);
}

void UiService::LayoutBranch(RectTransform& element) {
    std::vector<RectTransform*> chain; // the element, then its ancestors up to the root canvas
    for (SceneObject* o = &element.GetSceneObject(); o; o = o->Parent()) {
        auto* rt = _pieces.First<RectTransform>(*o);
        if (engine::Expected(!rt))
            return; // not (wholly) a UI branch
        chain.push_back(rt);
    }
    RectTransform* root = chain.back();
    auto* canvas = _pieces.First<Canvas>(root->GetSceneObject());
    if (engine::Expected(!canvas))
        return;
    PlaceRoot(*canvas, *root, RenderService::Of(_world).ScreenSize());
    // Only the chain is placed: a layout group places the one child on it from the stack it keeps, rather than
    // arranging all its children again (a list built row by row would cost the square of its length).
    for (size_t i = chain.size() - 1; i-- > 0;) {
        RectTransform& parent = *chain[i + 1];
        SceneObject& o = chain[i]->GetSceneObject();
        if (auto* group = _pieces.First<LayoutGroup>(parent.GetSceneObject()); group && group->Enabled())
            group->ArrangeOneFromStack(parent, _pieces, o);
        // The element's own size is fitted to its children exactly; an ancestor's from its stack.
        PlaceOne(o, *chain[i], parent.LocalRect(), parent.LocalToScreen(), i == 0 ? Fit::Exact : Fit::FromStack);
    }
}

UiService::Walk UiService::StartWalk(SceneObject& canvasObject) const {
    // A nested canvas drawn on its own still inherits the groups and masks above it.
    Walk w;
    bool ignoreAbove = false;
    for (SceneObject* p = canvasObject.Parent(); p; p = p->Parent()) {
        if (auto* g = _pieces.First<CanvasGroup>(*p); g && g->Enabled() && !ignoreAbove) {
            w.alpha *= g->alpha;
            w.blocks = w.blocks && g->blocksRaycasts;
            ignoreAbove = g->ignoreParentGroups;
        }
        if (auto* m = _pieces.First<RectMask>(*p); m && m->Enabled()) {
            if (auto* rt = _pieces.First<RectTransform>(*p)) {
                w.clip = w.clipped ? w.clip.Intersect(rt->ScreenBounds()) : rt->ScreenBounds();
                w.clipped = true;
            }
        }
    }
    return w;
}

void UiService::Draw(DrawList& list, bool behindWorld) {
    // The pass behind the world runs first in a frame and lays out for both.
    if (behindWorld)
        UpdateLayout();
    for (const CanvasEntry& e : _canvases)
        if (e.canvas->drawBehindWorld == behindWorld)
            DrawNode(*e.object, e, StartWalk(*e.object), list, true);
    list.ClearClip();
}

UiService::Node UiService::ReadNode(std::span<UiPiece* const> pieces, bool isRoot, Walk& walk) {
    Node node;
    for (UiPiece* p : pieces) {
        if (!p->Enabled())
            continue;
        switch (p->PieceKind()) {
        case UiPieceKind::Rect:
            node.rect = static_cast<RectTransform*>(p);
            break;
        case UiPieceKind::Group: {
            const auto* g = static_cast<CanvasGroup*>(p);
            walk.alpha = g->ignoreParentGroups ? g->alpha : walk.alpha * g->alpha;
            walk.blocks = g->ignoreParentGroups ? g->blocksRaycasts : walk.blocks && g->blocksRaycasts;
            break;
        }
        case UiPieceKind::Mask:
            node.masks = true;
            break;
        case UiPieceKind::Canvas:
            if (!isRoot && static_cast<Canvas*>(p)->overrideSorting) {
                node.ownPass = true;
                return node;
            }
            break;
        default:
            break;
        }
    }
    return node;
}

void UiService::DrawNode(SceneObject& o, const CanvasEntry& canvas, Walk walk, DrawList& list, bool isRoot) {
    if (engine::Expected(!o.ActiveSelf() || o.IsDestroyed()))
        return;
    const std::span<UiPiece* const> pieces = _pieces.PiecesOf(o);
    const Node node = ReadNode(pieces, isRoot, walk);
    RectTransform* rt = node.rect;
    if (engine::Expected(node.ownPass || !rt || walk.alpha <= 0.f))
        return;
    if (walk.clipped) {
        if (engine::Expected(walk.clip.Empty()))
            return;
        list.SetClip(walk.clip);
    } else {
        list.ClearClip();
    }
    // Rows scrolled out of a masked viewport are not tessellated at all (their children may still show).
    bool visible = true;
    if (walk.clipped) {
        const ScreenRect b = rt->ScreenBounds();
        visible = b.x1 > walk.clip.x0 && b.x0 < walk.clip.x1 && b.y1 > walk.clip.y0 && b.y0 < walk.clip.y1;
    }
    UiDrawContext ctx{list, kLayerBase + canvas.order, walk.alpha};
    for (UiPiece* p : pieces) {
        if (visible && p->Enabled() && p->PieceKind() == UiPieceKind::Graphic)
            static_cast<Graphic*>(p)->DrawUi(ctx, *rt);
    }
    if (node.masks) {
        walk.clip = walk.clipped ? walk.clip.Intersect(rt->ScreenBounds()) : rt->ScreenBounds();
        walk.clipped = true;
    }
    for (int i = 0; i < o.ChildCount(); ++i)
        DrawNode(o.GetChild(i), canvas, walk, list, false);
}

const std::vector<RaycastHit>& UiService::Raycast(glm::vec2 point) {
    _hits.clear();
    for (const CanvasEntry& e : _canvases) {
        Walk w = StartWalk(*e.object);
        if (w.blocks)
            RaycastNode(*e.object, w, point, true);
    }
    std::reverse(_hits.begin(), _hits.end()); // drawn last = in front
    return _hits;
}

void UiService::RaycastNode(SceneObject& o, Walk walk, glm::vec2 point, bool isRoot) {
    if (engine::Expected(!o.ActiveSelf() || o.IsDestroyed()))
        return;
    const std::span<UiPiece* const> pieces = _pieces.PiecesOf(o);
    const Node node = ReadNode(pieces, isRoot, walk);
    RectTransform* rt = node.rect;
    if (engine::Expected(node.ownPass || !rt || !walk.blocks || !rt->HasLayout()))
        return;
    if (engine::Expected(walk.clipped && !walk.clip.Contains(point)))
        return;
    const glm::vec2 local = rt->ScreenToLocal(point);
    for (UiPiece* p : pieces) {
        if (!p->Enabled() || p->PieceKind() != UiPieceKind::Graphic)
            continue;
        if (auto* g = static_cast<Graphic*>(p); g->raycastTarget && g->HitLocal(local, *rt))
            _hits.push_back({g, &o});
    }
    if (node.masks) {
        walk.clip = walk.clipped ? walk.clip.Intersect(rt->ScreenBounds()) : rt->ScreenBounds();
        walk.clipped = true;
    }
    for (int i = 0; i < o.ChildCount(); ++i)
        RaycastNode(o.GetChild(i), walk, point, false);
}

} // namespace engine::ui
