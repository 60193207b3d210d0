// The 1280x720 overlay screen the UI benchmarks draw on: a fresh fixed-step world with a render
// target attached and one overlay canvas; and its teardown.
#pragma once

#include "engine/core/Time.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"

namespace kelp::bench {

// The canvas's object; graphics go below it.
inline Ref<Quarl> OpenUiScreen() {
    Runtime::instance().Reset();
    Time::setFixedStepMode(1.0 / 60);
    Screen::SetResolution(1280, 720);
    SceneRenderer::instance().Attach(makeRef<RenderTarget>(1280, 720));
    auto canvas = Quarl::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    return canvas;
}

inline void CloseUiScreen() {
    SceneRenderer::instance().Detach();
    Runtime::instance().Reset();
    Time::setFixedStepMode(0);
}

} // namespace kelp::bench
