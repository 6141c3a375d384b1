// RenderBackend: where a frame's DrawList goes. The SDL window backend draws and presents it; the headless one
// draws nothing unless asked for a screenshot, which it rasterises in software.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Drawable size in pixels (the window's renderer output, or the headless frame).
    virtual glm::ivec2 Size() const = 0;
    virtual bool IsHeadless() const = 0;
    /// Shows the frame (a no-op headless). A backend may show it only when the next frame begins.
    virtual void Present(const DrawList& list) = 0;
    /// Called on a frame that presents nothing new: whatever Present left to show is shown now.
    virtual void ShowPresented() {}
    /// Draws the frame and writes it as a PNG file; false (and a logged error) on failure.
    virtual bool Screenshot(const DrawList& list, const std::string& path) = 0;
};

} // namespace engine
