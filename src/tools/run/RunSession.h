// RunSession: one `kelp run` in the live shell world, from its checked options to its end: the
// application's paths, package facts and settings, the Java host, the start scene, each frame's
// duties and the run's exit status.
#pragma once

#include <atomic>
#include <cstdint>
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
    ~RunSession();
    RunSession(const RunSession&) = delete;
    RunSession& operator=(const RunSession&) = delete;

    // Installs the paths, package facts and settings, starts the Java host when one is named and
    // builds the start scene; false with a one-line `error` when it cannot.
    bool Start(const nlohmann::json& config, std::string& error);
    // Runs frame `frame` (1-based) with its window, input and screenshot duties; false once the
    // run should stop (window closed, quit requested).
    bool Frame(long frame);
    // Closes the run (asset report, unreached expectations, window) and saves the settings.
    void Finish();
    // 1 when an expectation failed or the options make a logged error or warning fatal, else 0.
    int ExitStatus() const;

private:
    Engine& m_engine;
    RunOptions m_options;
    StartScene m_scene;
    long m_ran = 0;
    std::atomic<int64_t> m_warnings = 0;
    int m_warningCallback = 0;
};

} // namespace kelp::tools
