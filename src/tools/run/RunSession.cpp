/*
 * Carries one run through its stages: Start prepares the application and builds the scene, Frame
 * is called once per frame, Finish closes the run, and ExitStatus sums up the result. Scene work
 * is handed to StartScene, while this class keeps the number of the last frame run and a count of
 * warnings.
 */
#include "tools/run/RunSession.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/host/Settings.h"
#include "engine/java/JavaVm.h"
#include "engine/world/Engine.h"
#include "tools/run/PackageInfo.h"

namespace fs = std::filesystem;

namespace kelp::tools {

// m_scene is given the member m_options, not the parameter, which has been moved from by then.
RunSession::RunSession(RunOptions options)
    : m_engine(Engine::current()), m_options(std::move(options)), m_scene(m_options) {
    // The callback may run on other threads, hence the atomic counter. It captures `this`, so the
    // destructor has to remove it.
    m_warningCallback = Log::AddThreadedCallback([this](const std::string&, const std::string&, LogType type) {
        if (type == LogType::Warning) ++m_warnings;
    });
}

RunSession::~RunSession() { Log::RemoveThreadedCallback(m_warningCallback); }

bool RunSession::Start(const nlohmann::json& config, std::string& error) {
    std::string assets = fs::absolute(m_options.assets).lexically_normal().string();
    std::string data = fs::absolute(m_options.data).lexically_normal().string();
    Application::setPaths(assets, assets, data);
    if (!ApplyPackageInfo(assets, error)) return false;
    Settings::Open(data);
    Time::setFixedStepMode(m_options.fixedDt);
    if (!m_options.javaHost.empty()) {
        // Before the scene: SDKManager picks its implementation by whether a host runs.
        JavaVm::Options host;
        // The result is not looked at because ParseRunOptions has already accepted this text.
        JavaVm::ParseHost(m_options.javaHost, host);
        if (!JavaVm::Start(host, error)) {
            error = "kelp run: " + error;
            return false;
        }
    }
    return m_scene.Build(config, error);
}

bool RunSession::Frame(long frame) {
    // A closed window ends the run before the engine's frame, so m_ran keeps the number of the
    // last frame that really ran.
    if (!m_scene.BeforeFrame()) return false;
    m_engine.Frame();
    m_scene.AfterFrame(frame);
    m_ran = frame;
    return !Application::quitRequested();
}

void RunSession::Finish() {
    m_scene.Finish(m_ran);
    Settings::Save();
}

int RunSession::ExitStatus() const {
    // Failed expectations fail the run whatever the options say; errors and warnings count only
    // when asked for.
    if (m_scene.failedExpectations() > 0) return 1;
    if ((m_options.exitOnError || m_options.exitOnWarning) && Log::ErrorCount() > 0) return 1;
    if (m_options.exitOnWarning && m_warnings > 0) return 1;
    return 0;
}

} // namespace kelp::tools
