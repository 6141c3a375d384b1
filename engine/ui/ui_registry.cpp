/*
 * Indexes UI components by the object that carries them, with a separate list of canvases.
 * Components enter and leave through their join and leave hooks, which keeps the raw pointers
 * stored here valid.
 */
#include "engine/ui/ui_registry.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void UiPiece::Join() {
    UiRegistry::Of(GetWorld()).Add(*this);
}

void UiPiece::Leave() {
    // Looked up rather than required, so a piece can leave when the world has no registry.
    if (auto* registry = GetWorld().FindService<UiRegistry>())
        registry->Remove(*this);
}

std::span<UiPiece* const> UiRegistry::PiecesOf(const SceneObject& object) const {
    if (const auto* pieces = _byObject.Find(object))
        return *pieces;
    return {};
}

bool UiRegistry::UnderCanvas(const SceneObject& object) const {
    // Starts at the parent: a canvas on the object itself does not count.
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) {
        if (First<Canvas>(*p))
            return true;
    }
    return false;
}

void UiRegistry::Add(UiPiece& piece) {
    _byObject.Get(piece.GetSceneObject()).push_back(&piece); // joined as it is added: component order
    if (piece.PieceKind() == UiPieceKind::Canvas) {
        // The cast relies on the kind: only a Canvas may report it.
        _canvases.push_back(static_cast<Canvas*>(&piece));
        ++_canvasesChanged;
    }
}

void UiRegistry::Remove(UiPiece& piece) {
    if (auto* pieces = _byObject.Find(piece.GetSceneObject())) {
        std::erase(*pieces, &piece);
        // Drops empty entries, so objects without pieces take no slot.
        if (pieces->empty())
            _byObject.Erase(piece.GetSceneObject());
    }
    if (piece.PieceKind() == UiPieceKind::Canvas) {
        std::erase(_canvases, static_cast<Canvas*>(&piece));
        ++_canvasesChanged;
    }
}

} // namespace engine::ui
