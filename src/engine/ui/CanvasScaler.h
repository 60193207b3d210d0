// CanvasScaler: sets its root canvas's scale factor from the screen size: a constant factor, or
// scaling with the screen against a reference resolution, matching width, height or a blend.
#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace kelp {

class Canvas;

class CanvasScaler : public Behaviour {
    KELP_OBJECT(CanvasScaler, Behaviour)
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                        // constant pixel size
    Vector2 referenceResolution{800, 600};        // scale with screen size
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;                 // 0 width, 1 height, between: log blend
    float referencePixelsPerUnit = 100;

    // The factor for a screen of this size.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies the factor to the canvas of this object (root canvases only).
    void Handle();
    // Applies the factor for the current screen to `root`, a root canvas.
    void ApplyTo(Canvas& root) const;

private:
    // The last width/height blend (two logarithms and a power) and its inputs: the UI rebuild
    // asks every frame, and the screen rarely changes.
    struct Blend {
        float w = 0, h = 0, t = -1, factor = 1;
    };
    mutable Blend m_blend;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(CanvasScaler::ScaleMode, "CanvasScaler.ScaleMode", "ConstantPixelSize", "ScaleWithScreenSize");
KELP_ENUM_NAMES(CanvasScaler::ScreenMatchMode, "CanvasScaler.ScreenMatchMode", "MatchWidthOrHeight", "Expand", "Shrink");

} // namespace kelp
