// NightSkyline: what lies behind the camera picture when there is no camera: a night city under a starry sky with
// a moon, laid out once around the player (a full turn of skyline with lit windows) and drawn through the main
// camera, so it turns with the view as the room would. It draws nothing while the picture has a camera texture.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"

namespace engine {
class Camera;
class DrawList;
} // namespace engine

class NightSkyline : public engine::Component {
public:
    /// The camera picture; while it shows a texture the skyline stays hidden behind it.
    engine::Handle<engine::ui::RawImage> picture;

    /// Drawn between the camera picture's canvas (-1000) and the world's cameras.
    static constexpr int kPassOrder = -900;

    /// A patch of the panorama: azimuth and elevation in degrees of its lower-left and upper-right corners.
    struct Patch {
        glm::vec2 min, max;
        engine::Color color;
        glm::vec3 corners[4]; // unit directions of min, (max.x, min.y), max, (min.x, max.y)
    };
    struct Star {
        glm::vec2 at; // azimuth, elevation in degrees
        float size;   // pixels
        float phase;  // of its twinkle
        glm::vec3 direction;
    };
    const std::vector<Patch>& Buildings() const { return _buildings; }
    const std::vector<Star>& Stars() const { return _stars; }
    /// True when the last frame drew the skyline.
    bool Drawn() const { return _drawn; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Lay();
    void Draw(engine::DrawList& list);
    void Sky(engine::DrawList& list, float horizon);

    std::vector<Patch> _buildings; // far row first, then the near row, then the windows
    std::vector<Star> _stars;
    int _pass = 0;
    bool _drawn = false;
    float _horizonY = 0.f, _hazeY = 0.f; // where this frame's haze starts and ends on the screen
};
