// UiRegistry: the UI pieces of each object (rectangles, graphics, groups, masks, canvases, layout parts), in
// component order, so the UI passes find what an object carries without testing component types. A piece is
// listed from the moment it is added until it is destroyed, enabled or not (layout reads an element's rectangle
// and layout element either way, and places new elements before they are enabled). UiPiece is the base of
// those components.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/slot_map.h"
#include "engine/scene/world.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class LayoutElement;
class LayoutGroup;
class RectMask;
class RectTransform;

enum class UiPieceKind : uint8_t { Rect, Graphic, Group, Mask, Canvas, Layout, Fitter, Element };

/// The base of the components the UI passes read; each subclass names its kind once, in its constructor.
class UiPiece : public Component {
public:
    UiPieceKind PieceKind() const { return _kind; }

protected:
    explicit UiPiece(UiPieceKind kind) : _kind(kind) {}

private:
    void Join() override;
    void Leave() override;

    UiPieceKind _kind;
};

/// The kind that UiRegistry::First<T> looks for; defined for the classes it hands out.
template <class T> struct UiPieceKindOf;
template <> struct UiPieceKindOf<RectTransform> { static constexpr UiPieceKind value = UiPieceKind::Rect; };
template <> struct UiPieceKindOf<CanvasGroup> { static constexpr UiPieceKind value = UiPieceKind::Group; };
template <> struct UiPieceKindOf<RectMask> { static constexpr UiPieceKind value = UiPieceKind::Mask; };
template <> struct UiPieceKindOf<Canvas> { static constexpr UiPieceKind value = UiPieceKind::Canvas; };
template <> struct UiPieceKindOf<LayoutGroup> { static constexpr UiPieceKind value = UiPieceKind::Layout; };
template <> struct UiPieceKindOf<LayoutElement> { static constexpr UiPieceKind value = UiPieceKind::Element; };

class UiRegistry : public Service {
public:
    explicit UiRegistry(World&) {}
    static UiRegistry& Of(World& world) { return world.GetService<UiRegistry>(); }

    /// The UI pieces on an object, in component order; empty when it has none. Transient: valid until pieces come
    /// or go.
    std::span<UiPiece* const> PiecesOf(const SceneObject& object) const;
    /// The first piece of that class on the object (enabled or not), or null.
    template <class T> T* First(const SceneObject& object) const {
        for (UiPiece* p : PiecesOf(object)) {
            if (p->PieceKind() == UiPieceKindOf<T>::value)
                return static_cast<T*>(p);
        }
        return nullptr;
    }
    /// True when a parent or any ancestor of the object carries a canvas.
    bool UnderCanvas(const SceneObject& object) const;

    /// Every canvas that exists, in the order they were added; CanvasesChanged() moves on when one comes or goes.
    const std::vector<Canvas*>& Canvases() const { return _canvases; }
    uint64_t CanvasesChanged() const { return _canvasesChanged; }

    // Called by UiPiece as it joins and leaves its object.
    void Add(UiPiece& piece);
    void Remove(UiPiece& piece);

private:
    SlotMap<std::vector<UiPiece*>> _byObject;
    std::vector<Canvas*> _canvases;
    uint64_t _canvasesChanged = 0;
};

} // namespace engine::ui
