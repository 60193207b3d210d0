// StartScene: builds the start scene of a run and does the run's per-frame and closing duties.
//
// The scene comes from "start.prefab" in the package asset folder when there is one (a template
// that must hold a Launch); otherwise it is the built-in default: a "Launch" object, the UI root
// made by UIManager::CreateDefaultRoot at the screen size (UI camera, root, spare container, the
// four layer containers, UIManager) and an event system, a main camera (tagged "MainCamera",
// drawing every layer but UI without clearing) and the touch feedback overlay (MouseClick, with
// the effects "res/effect/click.prefab" and "res/effect/drag.prefab" when the package's asset
// mapping holds them). The run's --config record is applied
// over the scene's own record before anything wakes.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/run/RunOptions.h"
#include "tools/run/TimelineSteps.h"

namespace kelp {
class WindowHost;
}

namespace kelp::tools {

class StartScene {
public:
    explicit StartScene(const RunOptions& options);
    ~StartScene();

    // Builds the scene; false with a one-line `error` when it cannot.
    bool Build(const nlohmann::json& config, std::string& error);
    // Before each frame; false when the window was closed.
    bool BeforeFrame();
    // After frame `frame` (1-based) ran.
    void AfterFrame(long frame);
    // When the run ends, after frame `lastFrame`.
    void Finish(long lastFrame);
    // Timeline expectations that failed so far.
    int failedExpectations() const;

private:
    bool buildFromTemplate(const std::string& path, const nlohmann::json& config, std::string& error);
    bool buildDefault(const nlohmann::json& config, std::string& error);
    bool openWindow(std::string& error);

    const RunOptions& m_options;
    std::unique_ptr<WindowHost> m_window;
    std::shared_ptr<InputTimeline> m_timeline;
    std::unique_ptr<TimelineSteps> m_steps;
};

} // namespace kelp::tools
