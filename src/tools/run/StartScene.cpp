/*
 * Builds the scene a run starts with and does the work around each frame. Build sets the
 * resolution, opens the window and input timeline if asked for, then loads either the package's
 * start.prefab or a default scene. BeforeFrame pumps window events, AfterFrame shows the picture
 * and handles the screenshots, timeline steps and tree print due on that frame, and Finish reports
 * and lets go of the window. The window, timeline and step runner exist only when their options
 * are set, so later methods test for them.
 */
#include "tools/run/StartScene.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "asset/AssetManager.h"
#include "asset/Ledger.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/Template.h"
#include "engine/core/JsonText.h"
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
#include "engine/scene/ScenePath.h"
#include "input/MouseClick.h"
#include "io/ManifestMappingConfig.h"
#include "input/ShakeTransform.h"
#include "shell/Launch.h"
#include "shell/PathUtil.h"
#include "tools/run/ConfigFile.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace kelp::tools {
namespace {

// Touch feedback effects of the default start scene: asset-pool names, and the overlay's canvas
// order above every window of the Top layer.
constexpr const char* kClickEffect = "res/effect/click.prefab";
constexpr const char* kDragEffect = "res/effect/drag.prefab";
constexpr int kTouchOverlaySortingOrder = 30000;

// The names among `names` that the package's asset mapping holds (a content update's mapping in
// the writable folder wins): a game without the effect templates gets no effects, not errors.
std::vector<std::string> mapped(std::initializer_list<const char*> names) {
    std::ifstream f(Framework::PathUtil::GetRealUrl("ManifestMapping.json"), std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    std::shared_ptr<Framework::IO::ManifestMappingConfig> mapping;
    try {
        if (f) mapping = Framework::IO::ManifestMappingConfig::FromJson(text.str());
    } catch (const std::runtime_error&) {
        // The game reports a broken mapping when it installs it.
    }
    std::vector<std::string> out;
    // A name the mapping lacks becomes an empty string instead of being dropped, so the results
    // keep the order of the request and the caller can index them.
    for (const char* name : names) out.push_back(mapping && mapping->Contains(name) ? name : "");
    return out;
}

} // namespace

StartScene::StartScene(const RunOptions& options) : m_options(options) {}
StartScene::~StartScene() = default;

bool StartScene::Build(const nlohmann::json& config, std::string& error) {
    // Comes first because the default scene sizes its UI root from Screen.
    Screen::SetResolution(m_options.screenWidth, m_options.screenHeight);
    if (m_options.window && !openWindow(error)) return false;
    if (!m_options.input.empty()) {
        m_timeline = InputTimeline::LoadFile(m_options.input, error);
        if (!m_timeline) return false;
        Input::AddSource(m_timeline);
        // Made only together with m_timeline, which is why later code tests m_steps alone before
        // using both.
        m_steps = std::make_unique<TimelineSteps>();
    }
    fs::path startPrefab = fs::path(m_options.assets) / "start.prefab";
    bool ok = true;
    // The scene is filled inside the load callback, which passes its outcome out through `ok` and
    // `error`.
    Runtime::instance().LoadScene("Start", [&] {
        ok = fs::exists(startPrefab) ? buildFromTemplate(startPrefab.string(), config, error) : buildDefault(config, error);
    });
    return ok;
}

bool StartScene::buildDefault(const nlohmann::json& config, std::string& error) {
    auto info = std::make_shared<Framework::AppInfo>();
    if (!ApplyConfig(config, "config", *info, error)) return false;
    {
        // Adding the component would otherwise be able to wake Launch before setData has given it
        // its record; waking waits until this block ends.
        Runtime::DeferAwakeScope wakeAfterSetup;
        auto launch = Quarl::Create("Launch");
        launch->AddComponent<Launch>()->setData(std::move(info));
    }
    auto* ui = Framework::UI::UIManager::CreateDefaultRoot(static_cast<float>(Screen::width()),
                                                           static_cast<float>(Screen::height()));
    // The main camera draws the scene's layers but UI (the UI camera's) beneath every canvas.
    auto mainCamera = Quarl::Create("Main Camera");
    mainCamera->setTag("MainCamera");
    auto* camera = mainCamera->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::Depth;
    // Clears the single UI bit and leaves the other layers as they were.
    camera->cullingMask &= ~(1u << LayerMask::kUI);
    // Index 0 is the click effect and index 1 the drag effect; either may be empty.
    std::vector<std::string> effects = mapped({kClickEffect, kDragEffect});
    MouseClick::CreateOverlay(ui->uiRoot(), ui->uiCamera(), kTouchOverlaySortingOrder, effects[0], effects[1]);
    // The UI camera carries the shake LuaHelper.ShakeTransform starts.
    ui->uiCamera()->quarl()->AddComponent<ShakeTransform>();
    return true;
}

bool StartScene::buildFromTemplate(const std::string& path, const nlohmann::json& config, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    std::string why;
    nlohmann::json doc = ParseJsonText(text.str(), why);
    // The stream is tested after reading, so a file that could not be opened is refused here too.
    if (!f || doc.is_discarded()) {
        error = "kelp run: " + path + " is not valid JSON: " + why;
        return false;
    }
    auto resolve = [](const std::string& assetPath, const TypeInfo* expected) { return AssetResolver::Resolve(assetPath, expected); };
    Ref<Template> scene = Template::FromJson("start", std::move(doc), resolve, &why);
    if (!scene) {
        error = "kelp run: " + path + ": " + why;
        return false;
    }
    // Nothing wakes before the run's record is in place.
    Runtime::DeferAwakeScope wakeAfterSetup;
    Ref<Quarl> root = scene->Instantiate();
    // Passing true also finds a Launch on an inactive object, which lets the error below tell a
    // missing component from one that is disabled or inactive.
    Launch* launch = root ? root->GetComponentInChildren<Launch>(true) : nullptr;
    if (!launch || !launch->enabled() || !launch->quarl()->activeInHierarchy()) {
        error = "kelp run: " + path + (!launch                ? " holds no Launch component"
                                       : !launch->enabled()   ? ": its Launch component is disabled, so nothing would start"
                                                              : ": the object of its Launch component is inactive, so nothing would start");
        // The refused scene is destroyed while waking is still deferred, since the scope ends only
        // on return.
        if (root) DestroyImmediate(root.get());
        return false;
    }
    root->setName("Start");
    root->setDontDestroyOnLoad(true);
    // The configuration is laid over the record the template's Launch already holds, unlike the
    // default scene, which starts from a fresh AppInfo. This still happens inside the deferral, so
    // Launch wakes with the merged values.
    return ApplyConfig(config, "config", *launch->data(), error);
}

// Opens the window and connects it to rendering, input, desktop services and pausing. Finish
// undoes the first three before it destroys the window.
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
    // Passes a plain pointer to a window that m_window owns, so it has to be cleared before
    // m_window is reset.
    Application::setDesktopServices(m_window.get());
    // Losing the focus pauses the application as going to the background does on a phone.
    m_window->setFocusListener([](bool focused) {
        // Equal values mean the state is out of step: focused and paused resumes, unfocused and
        // running pauses. When they differ the state is already right, and a repeated focus event
        // does nothing.
        if (Runtime::instance().paused() == focused) Runtime::instance().SetPaused(!focused);
    });
    return true;
}

// A run without a window has nothing to close, so it goes on.
bool StartScene::BeforeFrame() { return !m_window || m_window->PumpEvents(); }

// Runs after the engine's frame, so the window, the screenshots and the tree print show the state
// that frame produced.
void StartScene::AfterFrame(long frame) {
    if (m_window) m_window->Present(*SceneRenderer::instance().target());
    // The whole list is walked on each frame, so several screenshots may name the same frame, in
    // any order. One that fails is logged and the run goes on.
    for (const Screenshot& shot : m_options.screenshots) {
        if (shot.frame != frame) continue;
        std::string error;
        if (SceneRenderer::instance().TakeScreenshot(shot.path, &error)) Log::Info("Screenshot written: " + shot.path);
        else Log::Error("Screenshot " + shot.path + " failed: " + error);
    }
    if (m_steps) m_steps->Run(m_timeline->TakeSteps(), frame);
    // Frames count from 1, so the default treeFrame of 0 never matches.
    if (frame == m_options.treeFrame) std::fputs(DescribeSceneTree().c_str(), stdout);
}

// Without an input timeline there are no expectations, hence no failures.
int StartScene::failedExpectations() const { return m_steps ? m_steps->failures() : 0; }

void StartScene::Finish(long lastFrame) {
    // Expectations the timeline never got to are handed over with the last frame run, which is 0
    // if the run stopped before its first frame.
    if (m_steps) m_steps->Unreached(m_timeline->UnreachedExpectations(), lastFrame);
    if (m_options.assetReport) {
        // A run may end before the asset manager is started, so its existence is asked before it
        // is described.
        std::string report = Framework::OstraAsset::AssetManager::hasInstance()
                                 ? Framework::OstraAsset::Ledger::Describe(*Framework::OstraAsset::AssetManager::instance())
                                 : std::string("asset manager: not started\n");
        std::fputs(report.c_str(), stdout);
    }
    if (m_window) {
        // Input and the renderer let go of the window while it still exists; the reset below
        // destroys it.
        Input::RemoveSource(m_window->input().get());
        SceneRenderer::instance().Detach();
    }
    // Has to come before the reset, as the application would otherwise hold a pointer to a
    // destroyed window.
    Application::setDesktopServices(nullptr);
    m_window.reset();
}

} // namespace kelp::tools
