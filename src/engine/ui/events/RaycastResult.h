// RaycastResult: one UI graphic under a screen point, with what decides its place front to back.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Quarl.h"

namespace kelp {

class Camera;
class Canvas;
class Graphic;

struct RaycastResult {
    Ref<Quarl> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // The camera of the graphic's canvas; none for overlay canvases.
    Camera* camera = nullptr;
    Vector2 screenPosition;
    // The point on the graphic's plane (overlay canvases: the screen point at the graphic's z).
    Vector3 worldPosition;
    // Draw order within the canvas, sorting layer value and sorting order of its sorting canvas.
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Place in the sorted list of RaycastAll (0 is the front-most).
    int index = 0;

    void Clear() { *this = RaycastResult{}; }
};

} // namespace kelp
