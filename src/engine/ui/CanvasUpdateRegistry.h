// CanvasUpdateRegistry: the UI rebuild of each frame, run from the frame's UI rebuild phase:
// root canvases take their place and scale, dirty layouts are rebuilt parents first, then every
// graphic whose vertices are dirty (or whose rectangle changed) runs its mesh population step.
// A frame where nothing changed builds no mesh.
#pragma once

#include <cstdint>

namespace kelp {

class CanvasUpdateRegistry {
public:
    // Runs the rebuild now (the frame calls it once).
    static void PerformUpdate();
    // Meshes built by the last PerformUpdate.
    static int lastRebuildCount();
};

} // namespace kelp
