// FrameGround: what lies under what a painter draws in a frame, so that it clears only what shows. While nothing but
// pictures was drawn, a picture whose rectangle meets none of theirs lies on the frame's clear colour alone (it may
// be rasterised onto it and drawn opaque), and an opaque picture over the whole frame leaves no clear to draw.
#pragma once
#include <optional>
#include <vector>

#include <SDL.h>

namespace engine {

class FrameGround {
public:
    /// Starts a frame of `frame` (screen pixels) cleared to `clear`; nothing is drawn yet, not even the clear.
    void Begin(const SDL_Rect& frame, SDL_Color clear);
    /// The colour alone under `dst` when nothing but the clear was drawn there, and the clear is opaque.
    std::optional<SDL_Color> Under(const SDL_Rect& dst) const;
    /// A picture is drawn at `dst` (cut to its clip, if `clipped`): true when the clear must be drawn first.
    bool DrawingPicture(const SDL_Rect& dst, bool opaque, bool clipped);
    /// Anything else is drawn: true when the clear must be drawn first.
    bool DrawingOther();
    /// The frame ends: true when the clear is still to draw (a frame of nothing else).
    bool Ending() { return TakeClear(); }

private:
    bool TakeClear();

    SDL_Rect _frame{};
    SDL_Color _clear{};
    bool _clearPending = false;
    bool _onlyPictures = false;
    std::vector<SDL_Rect> _pictures; // where the pictures were drawn this frame
};

} // namespace engine
