// RunSession: one `kelp run` in the live shell world, from its checked options to its end: the
// application's paths, package facts and settings, the start scene, and each frame's duties.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/run/RunOptions.h"
#include "tools/run/StartScene.h"

namespace kelp {
class Engine;
}

namespace kelp::tools {

class RunSession {
public:
    // `options.assets` and `options.data` name existing folders; the live world is an Engine.
    explicit RunSession(RunOptions options);

    // Installs the paths, package facts and settings and builds the start scene; false with a
    // one-line `error` when it cannot.
    bool Start(const nlohmann::json& config, std::string& error);
    // Runs frame `frame` (1-based) with its window, input and screenshot duties; false once the
    // run should stop (window closed, quit requested).
    bool Frame(long frame);
    // Closes the run (asset report, window) and saves the settings.
    void Finish();

private:
    Engine& m_engine;
    RunOptions m_options;
    StartScene m_scene;
};

} // namespace kelp::tools
