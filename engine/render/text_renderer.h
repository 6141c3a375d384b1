// TextRenderer: text placed in the world (labels over game objects). Its height is given in world units and
// drawn at the matching pixel size, always facing the screen.
#pragma once
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"

namespace engine {

class TextRenderer : public Renderer {
public:
    std::string text;
    /// Font size in world units (roughly the height of a capital letter plus descent).
    float fontSize = 0.5f;
    Color color = Color::White();
    bool bold = false;
    /// Which point of the text block sits on the object's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
    /// Wrap width in world units; 0 for no wrapping.
    float wrapWidth = 0.f;

    void Draw(DrawContext& context) override;

private:
    TextLayout _layout;
};

} // namespace engine
