// StartScene: builds the start scene of a run (the Launch object with its configuration record)
// and does the run's per-frame and closing duties.
#pragma once

#include <memory>
#include <string>

#include "shell/AppInfo.h"
#include "tools/run/RunOptions.h"

namespace kelp::tools {

class StartScene {
public:
    explicit StartScene(const RunOptions& options) : m_options(options) {}

    // Builds the scene; false with a one-line `error` when it cannot.
    bool Build(std::shared_ptr<Framework::AppInfo> info, std::string& error);
    // After frame `frame` (1-based) ran.
    void AfterFrame(long frame);
    // When the run ends.
    void Finish();

private:
    const RunOptions& m_options;
};

} // namespace kelp::tools
