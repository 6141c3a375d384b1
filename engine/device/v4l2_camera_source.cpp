// V4L2 capture: open, ask for YUYV at the requested size, map a few buffers, queue them and stream; each Update
// takes at most one filled buffer (non-blocking) and converts it to RGBA.
#include "engine/device/v4l2_camera_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Only a request: the driver may grant another number, so Open loops over the count it gets back.
constexpr int kBuffers = 3;

// A signal can interrupt the call before it does anything, so EINTR is retried. Other errors
// return -1 with errno intact for Errno or the EAGAIN test in ReadFrame.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do {
        r = ioctl(fd, request, arg);
    } while (r == -1 && errno == EINTR);
    return r;
}

// Reads errno, so it must run right after the failed call, before another call can overwrite it.
std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

uint8_t Clamp(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 255));
}

// Four input bytes Y0 U Y1 V give two pixels that share one colour pair. The buffer is first
// filled with 255, which sets every alpha and leaves pixels that a short capture does not reach
// opaque white.
void YuyvToRgba(const uint8_t* in, size_t inBytes, int w, int h, std::vector<uint8_t>& out) {
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    // The smaller count keeps both the read and the write in bounds: a full 640 x 480 frame has
    // 614400 bytes, so 153600 pairs either way.
    const size_t pairs = std::min(inBytes / 4, static_cast<size_t>(w) * static_cast<size_t>(h) / 2);
    for (size_t i = 0; i < pairs; ++i) {
        const int y0 = in[i * 4], u = in[i * 4 + 1] - 128, y1 = in[i * 4 + 2], v = in[i * 4 + 3] - 128;
        for (int k = 0; k < 2; ++k) {
            // Fixed-point video-range conversion, scaled by 256, with 128 added to round. Without
            // colour, Y = 16 gives 128 >> 8 = 0 and Y = 235 gives (298 * 219 + 128) >> 8 = 255.
            // Strong colours overshoot that range, hence the clamp before narrowing.
            const int y = (k == 0 ? y0 : y1) - 16;
            uint8_t* p = &out[(i * 2 + static_cast<size_t>(k)) * 4];
            p[0] = Clamp((298 * y + 409 * v + 128) >> 8);
            p[1] = Clamp((298 * y - 100 * u - 208 * v + 128) >> 8);
            p[2] = Clamp((298 * y + 516 * u + 128) >> 8);
        }
    }
}
} // namespace

V4l2CameraSource::V4l2CameraSource(std::string name, std::string path, int requestedWidth, int requestedHeight)
    : _name(std::move(name)), _path(std::move(path)), _requestedWidth(requestedWidth),
      _requestedHeight(requestedHeight) {}

V4l2CameraSource::~V4l2CameraSource() {
    Close();
}

// On failure this returns false with the reason in `why` and leaves the descriptor and mappings as
// they are; FallBack releases them through Close.
bool V4l2CameraSource::Open(std::string& why) {
    // O_NONBLOCK makes dequeuing fail with EAGAIN when no frame is ready, instead of stalling
    // Update.
    _fd = ::open(_path.c_str(), O_RDWR | O_NONBLOCK);
    if (_fd < 0)
        return why = Errno("open"), false;
    v4l2_capability cap{};
    if (Ioctl(_fd, VIDIOC_QUERYCAP, &cap) < 0)
        return why = Errno("not a V4L2 device"), false;
    if (!(cap.capabilities & V4L2_CAP_VIDEO_CAPTURE) || !(cap.capabilities & V4L2_CAP_STREAMING))
        return why = "no streaming capture", false;
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = static_cast<uint32_t>(_requestedWidth > 0 ? _requestedWidth : 1280);
    fmt.fmt.pix.height = static_cast<uint32_t>(_requestedHeight > 0 ? _requestedHeight : 720);
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    // The driver may change the request to what it supports and writes the result into fmt, so the
    // format is checked afterwards and the frame size is taken from fmt, not from the request.
    if (Ioctl(_fd, VIDIOC_S_FMT, &fmt) < 0)
        return why = Errno("set format"), false;
    if (fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV)
        return why = "the device offers no YUYV frames", false;
    v4l2_requestbuffers req{};
    req.count = kBuffers;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(_fd, VIDIOC_REQBUFS, &req) < 0 || req.count < 1)
        return why = Errno("request buffers"), false;
    for (uint32_t i = 0; i < req.count; ++i) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = i;
        if (Ioctl(_fd, VIDIOC_QUERYBUF, &buf) < 0)
            return why = Errno("query buffer"), false;
        void* start = mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, _fd, buf.m.offset);
        if (start == MAP_FAILED)
            return why = Errno("map buffer"), false;
        // Recorded before queuing, so that Close unmaps this buffer even if the next call fails.
        _buffers.push_back({start, buf.length});
        // The driver fills only queued buffers, so each one is handed over before streaming
        // starts.
        if (Ioctl(_fd, VIDIOC_QBUF, &buf) < 0)
            return why = Errno("queue buffer"), false;
    }
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Ioctl(_fd, VIDIOC_STREAMON, &type) < 0)
        return why = Errno("start streaming"), false;
    _streaming = true;
    _width = static_cast<int>(fmt.fmt.pix.width);
    _height = static_cast<int>(fmt.fmt.pix.height);
    return true;
}

// Stops the stream before unmapping the buffers it fills, then closes the descriptor. It also
// copes with a half-finished Open, and a second call finds nothing left to release. _pixels and
// _frames stay, so the last picture can still be read after Stop.
void V4l2CameraSource::Close() {
    if (_fd >= 0 && _streaming) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Ioctl(_fd, VIDIOC_STREAMOFF, &type);
    }
    _streaming = false;
    for (const Buffer& b : _buffers)
        munmap(b.start, b.length);
    _buffers.clear();
    if (_fd >= 0)
        ::close(_fd);
    _fd = -1;
}

// Nothing here clears _fallback again, so later calls to Play, Stop and Update go to the synthetic
// source. The device is closed first.
void V4l2CameraSource::FallBack(const std::string& why) {
    Close();
    Log::Warning("Camera \"" + _name + "\" (" + _path + ") failed (" + why + "); showing the synthetic picture");
    SyntheticCameraDef def;
    def.name = _name;
    _fallback = std::make_unique<SyntheticCameraSource>(def, _requestedWidth, _requestedHeight);
    if (_playing)
        _fallback->Play();
}

void V4l2CameraSource::Play() {
    // Set before Open, because FallBack reads it to decide whether the synthetic source starts
    // playing at once.
    _playing = true;
    if (_fallback) {
        _fallback->Play();
        return;
    }
    if (engine::Expected(_fd >= 0))
        return;
    std::string why;
    if (!Open(why))
        FallBack(why);
}

void V4l2CameraSource::Stop() {
    _playing = false;
    if (_fallback)
        _fallback->Stop();
    else
        Close();
}

bool V4l2CameraSource::IsPlaying() const {
    return _playing;
}

// No frame yet returns false with `why` empty; a failure fills `why`. A failed requeue returns
// true with `why` filled, so callers must look at `why` first, as Update does.
bool V4l2CameraSource::ReadFrame(std::string& why) {
    v4l2_buffer buf{};
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(_fd, VIDIOC_DQBUF, &buf) < 0) {
        if (errno == EAGAIN)
            return false;
        why = Errno("capture");
        return false;
    }
    if (buf.index < _buffers.size()) {
        YuyvToRgba(static_cast<const uint8_t*>(_buffers[buf.index].start), buf.bytesused, _width, _height, _pixels);
        ++_frames;
    }
    // The buffer goes back only after conversion, since the driver may then overwrite it. Without
    // this the queue would run dry after as many frames as there are buffers.
    if (Ioctl(_fd, VIDIOC_QBUF, &buf) < 0)
        why = Errno("requeue");
    return true;
}

bool V4l2CameraSource::Update(float dt) {
    if (_fallback)
        return _fallback->Update(dt);
    if (!_playing || _fd < 0)
        return false;
    std::string why;
    const bool got = ReadFrame(why);
    if (!why.empty()) {
        FallBack(why);
        return false;
    }
    return got;
}

int V4l2CameraSource::Width() const {
    // Open already knows the real size, but the placeholder is reported until a frame has arrived,
    // so that the size changes together with the pixels.
    return _fallback ? _fallback->Width() : (_frames > 0 ? _width : kPlaceholderSize);
}

int V4l2CameraSource::Height() const {
    return _fallback ? _fallback->Height() : (_frames > 0 ? _height : kPlaceholderSize);
}

const std::vector<uint8_t>& V4l2CameraSource::Pixels() const {
    return _fallback ? _fallback->Pixels() : _pixels;
}

uint64_t V4l2CameraSource::FrameIndex() const {
    return _fallback ? _fallback->FrameIndex() : _frames;
}

} // namespace engine
