// HeadlessBackend: no window and no drawing per frame; screenshots are rasterised in software on request.
#pragma once
#include "engine/render/render_backend.h"
#include "engine/render/software_rasteriser.h"

namespace engine {

class HeadlessBackend : public RenderBackend {
public:
    explicit HeadlessBackend(glm::ivec2 size) : _size(size) {}
    glm::ivec2 Size() const override { return _size; }
    bool IsHeadless() const override { return true; }
    void Present(const DrawList&) override {}
    bool Screenshot(const DrawList& list, const std::string& path) override {
        return _raster.Rasterise(list) && _raster.SavePng(path);
    }

private:
    glm::ivec2 _size;
    SoftwareRasteriser _raster;
};

} // namespace engine
