// TimelineSteps: carries out the screenshot and expect steps of an input timeline after the
// frame they fall on, and counts the expectations that failed (the run then exits with 1).
// Log lines are recorded from the moment it is made, on any thread, for "log" expectations.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/input/InputTimeline.h"

namespace kelp::tools {

class TimelineSteps {
public:
    TimelineSteps();
    ~TimelineSteps();
    TimelineSteps(const TimelineSteps&) = delete;
    TimelineSteps& operator=(const TimelineSteps&) = delete;

    // Runs the steps due after run frame `frame`.
    void Run(const std::vector<InputTimeline::Action>& steps, long frame);
    // Fails the expectations a run ended before.
    void Unreached(const std::vector<InputTimeline::Action>& steps, long lastFrame);
    int failures() const noexcept { return m_failures; }

private:
    // Empty when the expectation holds, else what was found instead.
    std::string check(const InputTimeline::Action& step);
    bool logSeen(const std::string& part);

    int m_callback = -1;
    std::mutex m_mutex;
    std::vector<std::string> m_lines;  // guarded by m_mutex
    int m_failures = 0;
};

} // namespace kelp::tools
