#include "engine/ui/CanvasUpdateRegistry.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace kelp {

namespace {
struct RebuildStats {
    int lastRebuildCount = 0;
    // The lists the pass walks (a step may create or destroy canvases and graphics), kept
    // between frames so a frame allocates nothing.
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
};
RebuildStats& stats() { return World::current().get<RebuildStats>(); }
} // namespace

int CanvasUpdateRegistry::lastRebuildCount() { return stats().lastRebuildCount; }

void CanvasUpdateRegistry::PerformUpdate() {
    RebuildStats& pass = stats();
    std::vector<Canvas*>& canvases = pass.canvases;
    const std::vector<Canvas*>& allCanvases = Canvas::allCanvases();
    canvases.assign(allCanvases.begin(), allCanvases.end());
    for (Canvas* c : canvases) {
        if (!c->alive() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (CanvasScaler* scaler = c->scaler(); scaler && scaler->isActiveAndEnabled())
            scaler->ApplyTo(*c);
        c->UpdateRootPlacement();
    }
    LayoutRebuilder::RebuildAll();
    int built = 0;
    // A population step may create graphics (overlays); they wait for the next rebuild.
    std::vector<Graphic*>& graphics = pass.graphics;
    const std::vector<Graphic*>& allGraphics = Graphic::allGraphics();
    graphics.assign(allGraphics.begin(), allGraphics.end());
    for (Graphic* g : graphics) {
        if (!g->alive() || !g->isActiveAndEnabled() || !g->canvas()) continue;
        if (g->Rebuild()) ++built;
    }
    // A font atlas that grew while later texts generated leaves earlier ones with old uv: one
    // more pass over those the rebuild notification marked.
    for (Graphic* g : graphics)
        if (g->alive() && g->verticesDirty() && g->isActiveAndEnabled() && g->canvas() && g->Rebuild()) ++built;
    pass.lastRebuildCount = built;
}

} // namespace kelp
