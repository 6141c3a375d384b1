#include "engine/render/frame_ground.h"

#include <algorithm>

namespace engine {

void FrameGround::Begin(const SDL_Rect& frame, SDL_Color clear) {
    _frame = frame;
    _clear = clear;
    _clearPending = true;
    // A translucent clear blends with what the window held: nothing under a picture is known then.
    _onlyPictures = clear.a == 255;
    _pictures.clear();
}

std::optional<SDL_Color> FrameGround::Under(const SDL_Rect& dst) const {
    if (!_onlyPictures || std::any_of(_pictures.begin(), _pictures.end(),
                                      [&](const SDL_Rect& r) { return SDL_HasIntersection(&r, &dst); }))
        return std::nullopt;
    return _clear;
}

bool FrameGround::DrawingPicture(const SDL_Rect& dst, bool opaque, bool clipped) {
    _pictures.push_back(dst);
    SDL_Rect shown{};
    if (_clearPending && opaque && !clipped && SDL_IntersectRect(&dst, &_frame, &shown) &&
        SDL_RectEquals(&shown, &_frame)) {
        _clearPending = false; // every pixel of the clear is drawn over
        return false;
    }
    return TakeClear();
}

bool FrameGround::DrawingOther() {
    _onlyPictures = false;
    return TakeClear();
}

bool FrameGround::TakeClear() {
    const bool pending = _clearPending;
    _clearPending = false;
    return pending;
}

} // namespace engine
