#include "tools/run/RunSession.h"

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/host/Settings.h"
#include "engine/world/Engine.h"
#include "tools/run/PackageInfo.h"

namespace fs = std::filesystem;

namespace kelp::tools {

RunSession::RunSession(RunOptions options)
    : m_engine(Engine::current()), m_options(std::move(options)), m_scene(m_options) {}

bool RunSession::Start(const nlohmann::json& config, std::string& error) {
    std::string assets = fs::absolute(m_options.assets).lexically_normal().string();
    std::string data = fs::absolute(m_options.data).lexically_normal().string();
    Application::setPaths(assets, assets, data);
    if (!ApplyPackageInfo(assets, error)) return false;
    Settings::Open(data);
    Time::setFixedStepMode(m_options.fixedDt);
    return m_scene.Build(config, error);
}

bool RunSession::Frame(long frame) {
    if (!m_scene.BeforeFrame()) return false;
    m_engine.Frame();
    m_scene.AfterFrame(frame);
    return !Application::quitRequested();
}

void RunSession::Finish() {
    m_scene.Finish();
    Settings::Save();
}

} // namespace kelp::tools
