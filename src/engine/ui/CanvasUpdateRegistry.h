// CanvasUpdateRegistry: the UI rebuild of each frame, run from the runtime's UIRebuild phase:
// root canvases take their place and scale, dirty layouts are rebuilt parents first, then every
// graphic whose vertices are dirty (or whose rectangle changed) runs its mesh population step.
// A frame where nothing changed builds no mesh.
#pragma once

#include <cstdint>
#include <memory>

namespace kelp {

class CanvasUpdateRegistry {
public:
    // Makes sure the rebuild hook is registered with the runtime (again after a runtime reset).
    static void EnsureHooked();
    // Runs the rebuild now (the hook calls it once a frame).
    static void PerformUpdate();
    // Meshes built by the last PerformUpdate.
    static int lastRebuildCount();

private:
    static std::weak_ptr<int> s_hookToken;
};

} // namespace kelp
