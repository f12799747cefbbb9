#pragma once
// The picture of a HUD image, drawn in code when it wakes: one glyph of the UI font (icons),
// the hint's pointing hand, a rounded panel, the edge vignette of the red frame, or a soft glow.
// Content picks the shape; the image keeps its colour, so one white picture serves any tint.

#include "engine/scene/Component.h"
#include "engine/scene/FieldTable.h"

#include <string>

class HudSprite final : public Engine::Component {
public:
    enum class Shape { Glyph = 0, RoundedRect = 1, EdgeVignette = 2, PointingHand = 3, Glow = 4 };

    Shape shape = Shape::Glyph;
    std::string glyph;     // Glyph: the character(s), drawn at pixelSize and shown at their own size
    int pixelSize = 64;    // Glyph: font size in pixels; PointingHand: its height; Glow: its diameter
    int radius = 16;       // RoundedRect: corner radius in pixels (sliced, so any size keeps it)
    int border = 160;      // EdgeVignette: how far in from the edge the tint fades out
    static void DescribeFields(Engine::FieldBuilder<HudSprite>& f);

protected:
    void Awake() override;
};
