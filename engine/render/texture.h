// Texture: an RGBA8 pixel buffer owned by the code that fills it (camera frames, generated pictures). The
// backend uploads it again whenever its version changes.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/guard.h"

namespace engine {

class Texture {
public:
    Texture(int width, int height) : _width(width), _height(height), _pixels(Size(width, height), 0), _id(NextId()) {}

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Rows top to bottom, 4 bytes a pixel in R, G, B, A order.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    /// Writable pixels; call MarkChanged() after writing so the backend uploads them.
    std::vector<uint8_t>& MutablePixels() { return _pixels; }
    void MarkChanged() { ++_version; }
    /// Resizes (contents cleared to transparent) and marks changed.
    void Resize(int width, int height) {
        _width = width;
        _height = height;
        _pixels.assign(Size(width, height), 0);
        MarkChanged();
    }
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        if (engine::Expected(x < 0 || y < 0 || x >= _width || y >= _height))
            return;
        uint8_t* p = &_pixels[(static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }

    uint64_t Version() const { return _version; }
    /// Unique for the process, so a backend cache never confuses two textures at one address.
    uint64_t Id() const { return _id; }

private:
    static size_t Size(int w, int h) {
        return static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0) * 4;
    }
    static uint64_t NextId() {
        static uint64_t next = 1;
        return next++;
    }
    int _width, _height;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    uint64_t _id;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace engine
