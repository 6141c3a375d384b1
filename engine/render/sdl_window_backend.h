// SdlWindowBackend: a resizable SDL window with an accelerated (or, failing that, software) renderer, vsync on
// unless asked otherwise. Hidden until the first frame is presented. A frame is drawn and handed to the GPU when
// presented but swapped onto the screen when the next frame begins, so the main thread does not wait for the GPU
// (or a software GL's threads) to finish drawing it; the first frame is swapped at once.
// SDL's video subsystem must be initialised first (the app does it).
#pragma once
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlPainter;

class SdlWindowBackend : public RenderBackend {
public:
    /// Opens the window; Ok() tells whether it worked (the reason is logged).
    SdlWindowBackend(const std::string& title, glm::ivec2 size, bool vsync = true);
    ~SdlWindowBackend() override;

    bool Ok() const { return _renderer != nullptr; }
    SDL_Window* Window() const { return _window; }
    /// Window coordinates -> drawable pixels (differs from 1 on high-density screens).
    glm::vec2 PixelsPerWindowUnit() const;

    glm::ivec2 Size() const override;
    bool IsHeadless() const override { return false; }
    void Present(const DrawList& list) override;
    void ShowPresented() override;
    bool Screenshot(const DrawList& list, const std::string& path) override;

private:
    /// Swaps the drawn frame onto the screen, showing the window the first time.
    void Show();

    SDL_Window* _window = nullptr;
    bool _shown = false;
    bool _drawnUnshown = false;   // a frame was drawn and handed over, not yet swapped
    void (*_glFlush)() = nullptr; // starts a GL renderer's drawing without waiting for it
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlPainter> _painter;
};

} // namespace engine
