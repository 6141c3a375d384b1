// The live camera picture behind the mini-games: one interface for every backend (synthetic, or a real device).
// A source behaves like a phone camera: it reports a tiny size until its first frame, then the real one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// One camera the system reports, in the order the system lists them.
struct CameraDeviceInfo {
    std::string name;
    bool isFrontFacing = false;
};

enum class TextureFilter { Point, Bilinear, Trilinear };

class CameraSource {
public:
    /// Size a source reports before it has delivered a frame (phones report 16 x 16 until the sensor runs).
    static constexpr int kPlaceholderSize = 16;

    virtual ~CameraSource() = default;

    virtual const std::string& DeviceName() const = 0;
    /// Starts delivering frames; the real size shows after the first delivered frame.
    virtual void Play() = 0;
    /// Stops delivering frames; the last size and picture stay readable.
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;

    /// Advances the source by dt seconds of unscaled time; true when a new frame arrived. Called once per frame
    /// by whoever owns the source (the camera texture component); never blocks.
    virtual bool Update(float dt) = 0;

    /// Width and height of the delivered frames in pixels; kPlaceholderSize before the first frame.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Clockwise angle in degrees (0, 90, 180 or 270) by which the picture must be turned to appear upright.
    virtual int VideoRotationAngle() const = 0;
    /// The picture arrives upside down and must be flipped vertically for display.
    virtual bool VideoVerticallyMirrored() const = 0;

    /// The latest frame: Width() * Height() RGBA pixels, 4 bytes each, rows from the top. The reference is
    /// transient: do not store it across Update calls.
    virtual const std::vector<uint8_t>& Pixels() const = 0;
    /// Writes the latest frame into `out` (a texture's pixels, already of the frame's size), as Pixels() holds it;
    /// leaves `out` alone when the frame has another size. A source that makes its frames may write them there
    /// directly and save a copy of the whole picture.
    virtual void WritePixels(std::vector<uint8_t>& out) const {
        if (const auto& px = Pixels(); px.size() == out.size())
            out = px;
    }
    /// As WritePixels, into a buffer that still holds frame `heldFrame` as an earlier call here wrote it (0: holds
    /// nothing known): a source may then rewrite only the pixels that changed since.
    virtual void WritePixelsOver(std::vector<uint8_t>& out, uint64_t heldFrame) const {
        (void)heldFrame;
        WritePixels(out);
    }
    /// Counts delivered frames, so a texture uploader can skip frames it has already uploaded.
    virtual uint64_t FrameIndex() const = 0;

    /// How the picture is sampled when drawn; the source itself ignores it.
    TextureFilter filterMode = TextureFilter::Bilinear;
};

} // namespace engine
