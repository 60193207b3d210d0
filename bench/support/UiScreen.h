// The 1280x720 overlay screen the UI benchmarks draw on: a fresh fixed-step world with a render
// target attached and one overlay canvas.
#pragma once

#include "engine/core/Time.h"
#include "engine/world/SceneRenderer.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Engine.h"

namespace kelp::bench {

struct UiScreen {
    UiScreen() {
        Time::setFixedStepMode(1.0 / 60);
        Screen::SetResolution(1280, 720);
        SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
        canvas = Quarl::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
    }
    Engine world;
    // Graphics go below it.
    Ref<Quarl> canvas;
};

} // namespace kelp::bench
