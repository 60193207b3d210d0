#include "tools/run/StartScene.h"

#include <cstdio>

#include "engine/asset/AsyncOperation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/net/WebRequest.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "shell/Launch.h"

namespace kelp::tools {

bool StartScene::Build(std::shared_ptr<Framework::AppInfo> info, std::string& error) {
    Screen::SetResolution(m_options.screenWidth, m_options.screenHeight);
    Input::Attach();
    if (!m_options.input.empty()) {
        auto timeline = InputTimeline::LoadFile(m_options.input, error);
        if (!timeline) return false;
        Input::AddSource(timeline);
    }
    // Archive opens, asset loads and web requests advance once a frame, before scripts run.
    Runtime::instance().AddHook(FramePhase::Input, [] {
        AsyncOperation::PollAll();
        WebRequest::PollAll();
    });
    Runtime::instance().LoadScene("Start", [&] {
        Runtime::DeferAwakeScope wakeAfterSetup;
        auto launch = Quarl::Create("Launch");
        launch->AddComponent<Launch>()->setData(std::move(info));
    });
    return true;
}

void StartScene::AfterFrame(long frame) {
    for (const Screenshot& shot : m_options.screenshots) {
        if (shot.frame != frame) continue;
        std::string error;
        if (SceneRenderer::instance().TakeScreenshot(shot.path, &error)) Log::Info("Screenshot written: " + shot.path);
        else Log::Error("Screenshot " + shot.path + " failed: " + error);
    }
}

void StartScene::Finish() { Input::Reset(); }

} // namespace kelp::tools
