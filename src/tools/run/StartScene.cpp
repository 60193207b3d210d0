#include "tools/run/StartScene.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "asset/AssetManager.h"
#include "asset/Ledger.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/Template.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputTimeline.h"
#include "engine/host/Application.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/RenderTarget.h"
#include "engine/world/SceneRenderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Screen.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "input/ShakeTransform.h"
#include "shell/Launch.h"
#include "tools/run/ConfigFile.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace kelp::tools {

StartScene::StartScene(const RunOptions& options) : m_options(options) {}
StartScene::~StartScene() = default;

bool StartScene::Build(const nlohmann::json& config, std::string& error) {
    Screen::SetResolution(m_options.screenWidth, m_options.screenHeight);
    if (m_options.window && !openWindow(error)) return false;
    if (!m_options.input.empty()) {
        auto timeline = InputTimeline::LoadFile(m_options.input, error);
        if (!timeline) return false;
        Input::AddSource(timeline);
    }
    fs::path startPrefab = fs::path(m_options.assets) / "start.prefab";
    bool ok = true;
    Runtime::instance().LoadScene("Start", [&] {
        ok = fs::exists(startPrefab) ? buildFromTemplate(startPrefab.string(), config, error) : buildDefault(config, error);
    });
    return ok;
}

bool StartScene::buildDefault(const nlohmann::json& config, std::string& error) {
    auto info = std::make_shared<Framework::AppInfo>();
    if (!ApplyConfig(config, "config", *info, error)) return false;
    {
        Runtime::DeferAwakeScope wakeAfterSetup;
        auto launch = Quarl::Create("Launch");
        launch->AddComponent<Launch>()->setData(std::move(info));
    }
    auto* manager = Framework::UI::UIManager::CreateDefaultRoot(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The UI camera carries the shake LuaHelper.ShakeTransform starts.
    manager->uiCamera()->quarl()->AddComponent<ShakeTransform>();
    return true;
}

bool StartScene::buildFromTemplate(const std::string& path, const nlohmann::json& config, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!f || doc.is_discarded()) {
        error = "kelp run: " + path + " is not valid JSON";
        return false;
    }
    std::string why;
    auto resolve = [](const std::string& assetPath, const TypeInfo* expected) { return AssetResolver::Resolve(assetPath, expected); };
    Ref<Template> scene = Template::FromJson("start", std::move(doc), resolve, &why);
    if (!scene) {
        error = "kelp run: " + path + ": " + why;
        return false;
    }
    // Nothing wakes before the run's record is in place.
    Runtime::DeferAwakeScope wakeAfterSetup;
    Ref<Quarl> root = scene->Instantiate();
    Launch* launch = root ? root->GetComponentInChildren<Launch>(true) : nullptr;
    if (!launch || !launch->enabled() || !launch->quarl()->activeInHierarchy()) {
        error = "kelp run: " + path + (!launch                ? " holds no Launch component"
                                       : !launch->enabled()   ? ": its Launch component is disabled, so nothing would start"
                                                              : ": the object of its Launch component is inactive, so nothing would start");
        if (root) DestroyImmediate(root.get());
        return false;
    }
    root->setName("Start");
    root->setDontDestroyOnLoad(true);
    return ApplyConfig(config, "config", *launch->data(), error);
}

bool StartScene::openWindow(std::string& error) {
    std::string why;
    m_window = WindowHost::Open(m_options.screenWidth, m_options.screenHeight, Application::productName(), why);
    if (!m_window) {
        error = "kelp run: --window: " + why;
        return false;
    }
    // Every frame is rendered and shown.
    SceneRenderer::instance().Attach(makeRef<RenderTarget>(m_options.screenWidth, m_options.screenHeight));
    Input::AddSource(m_window->input());
    Application::setDesktopServices(m_window.get());
    // Losing the focus pauses the application as going to the background does on a phone.
    m_window->setFocusListener([](bool focused) {
        if (Runtime::instance().paused() == focused) Runtime::instance().SetPaused(!focused);
    });
    return true;
}

bool StartScene::BeforeFrame() { return !m_window || m_window->PumpEvents(); }

void StartScene::AfterFrame(long frame) {
    if (m_window) m_window->Present(*SceneRenderer::instance().target());
    for (const Screenshot& shot : m_options.screenshots) {
        if (shot.frame != frame) continue;
        std::string error;
        if (SceneRenderer::instance().TakeScreenshot(shot.path, &error)) Log::Info("Screenshot written: " + shot.path);
        else Log::Error("Screenshot " + shot.path + " failed: " + error);
    }
}

void StartScene::Finish() {
    if (m_options.assetReport) {
        std::string report = Framework::OstraAsset::AssetManager::hasInstance()
                                 ? Framework::OstraAsset::Ledger::Describe(*Framework::OstraAsset::AssetManager::instance())
                                 : std::string("asset manager: not started\n");
        std::fputs(report.c_str(), stdout);
    }
    if (m_window) {
        Input::RemoveSource(m_window->input().get());
        SceneRenderer::instance().Detach();
    }
    Application::setDesktopServices(nullptr);
    m_window.reset();
}

} // namespace kelp::tools
