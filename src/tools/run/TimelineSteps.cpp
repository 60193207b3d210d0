#include "tools/run/TimelineSteps.h"

#include "engine/core/Log.h"
#include "engine/world/SceneRenderer.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/ScenePath.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

namespace kelp::tools {
namespace {

// The text an object shows: its Text, its InputField's text, or the first Text below it.
const std::string* shownText(const Quarl& q) {
    if (auto* text = q.GetComponent<Text>()) return &text->text();
    if (auto* field = q.GetComponent<InputField>()) return &field->text();
    if (auto* text = q.GetComponentInChildren<Text>(true)) return &text->text();
    return nullptr;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

} // namespace

TimelineSteps::TimelineSteps() {
    m_callback = Log::AddThreadedCallback([this](const std::string& line, const std::string&, LogType) {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(line);
    });
}

TimelineSteps::~TimelineSteps() { Log::RemoveThreadedCallback(m_callback); }

bool TimelineSteps::logSeen(const std::string& part) {
    std::lock_guard lock(m_mutex);
    for (const std::string& line : m_lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string TimelineSteps::check(const InputTimeline::Action& step) {
    if (!step.log.empty() && !logSeen(step.log)) return "no log line contains " + quoted(step.log);
    if (step.object.empty()) return {};
    Quarl* q = FindScenePath(step.object);
    if (!q) return "no object at " + quoted(step.object) + " (kelp run --tree FRAME prints the paths)";
    if (step.active >= 0 && q->activeInHierarchy() != (step.active == 1))
        return quoted(step.object) + " is " + (q->activeInHierarchy() ? "active" : "inactive") + ", expected " +
               (step.active == 1 ? "active" : "inactive");
    if (step.hasText) {
        const std::string* text = shownText(*q);
        if (!text) return quoted(step.object) + " shows no text, expected " + quoted(step.text);
        if (*text != step.text) return quoted(step.object) + " shows " + quoted(*text) + ", expected " + quoted(step.text);
    }
    return {};
}

void TimelineSteps::Run(const std::vector<InputTimeline::Action>& steps, long frame) {
    for (const InputTimeline::Action& step : steps) {
        if (step.type == InputTimeline::Type::Screenshot) {
            std::string error;
            if (SceneRenderer::instance().TakeScreenshot(step.text, &error)) Log::Info("Screenshot written: " + step.text);
            else Log::Error("Screenshot " + step.text + " failed: " + error);
            continue;
        }
        if (std::string failed = check(step); !failed.empty()) {
            ++m_failures;
            Log::Error("Timeline expect failed after frame " + std::to_string(frame) + " (timeline frame " +
                       std::to_string(step.frame) + "): " + failed);
        }
    }
}

void TimelineSteps::Unreached(const std::vector<InputTimeline::Action>& steps, long lastFrame) {
    for (const InputTimeline::Action& step : steps) {
        ++m_failures;
        Log::Error("Timeline expect failed: the run ended after frame " + std::to_string(lastFrame) +
                   ", before the expectation of timeline frame " + std::to_string(step.frame));
    }
}

} // namespace kelp::tools
