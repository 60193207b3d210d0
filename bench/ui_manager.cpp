// Window manager speed: re-showing a loaded window through to its script's "OnShow", and a
// hide and show in a layer of 100 windows (each show re-sorts the layer).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "asset/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/scene/Runtime.h"
#include "io/ManifestMappingConfig.h"
#include "shell/App.h"
#include "shell/Lua.h"
#include "shell/Shell.h"
#include "tools/pack/Packer.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;
using Framework::UI::UIManager;

namespace {

// Parent folders are created first because std::ofstream opens no file in a missing folder. The
// temporary stream closes at the end of the statement, so the text is on disk before the packer
// reads it.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Content with `count` dialogs W0.. in layer Popup, packed and loaded; the UI root built.
class Fixture {
public:
    explicit Fixture(int count) : m_root(fs::temp_directory_path() / ("kelp_bench_ui_" + std::to_string(::getpid()))) {
        fs::remove_all(m_root);
        fs::path content = m_root / "content";
        write(content / "res/lua/main.lua",
              "shows = 0\nfunction GetScript(p) return require(p) end\nfunction Start() end\n"
              "function Update() end\nfunction LateUpdate() end\nfunction FixedUpdate() end\n");
        write(content / "res/lua/ui/Win.lua",
              "local M = {}\nfunction M.Clone(t) return setmetatable({}, {__index = t}) end\n"
              "function M:OnLoad() end\nfunction M:OnShow() shows = shows + 1 end\nfunction M:OnUpdate() end\n"
              "function M:OnHide() end\nfunction M:OnUnload() end\nreturn M\n");
        for (int i = 0; i < count; ++i) {
            std::string name = "W" + std::to_string(i);
            write(content / ("res/ui/prefab/" + name + ".prefab"),
                  R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"},
                   {"type": "UIBase", "fields": {"m_uiLayer": "Popup", "m_uiType": "Dialog", "m_path": "ui/Win"}}]})");
        }
        kelp::Log::SetStderrEnabled(false);
        kelp::Application::setPaths((m_root / "Assets").string(), (m_root / "streaming").string(),
                                    (m_root / "persistent").string());
        Framework::App::Init(std::make_shared<Framework::AppInfo>());
        kelp::Time::setFixedStepMode(0.02);
        kelp::tools::Packer packer(content.string(), kelp::tools::PackConfig{});
        std::vector<std::string> problems;
        std::string error;
        if (!packer.Plan(problems) || !packer.Write((m_root / "streaming").string(), &error)) std::abort();
        std::ifstream in(m_root / "streaming/ManifestMapping.json");
        Framework::App::setManifestMapping(
            Framework::IO::ManifestMappingConfig::FromJson(std::string(std::istreambuf_iterator<char>(in), {})));
        Lua::instance();
        manager = UIManager::CreateDefaultRoot();
        for (int i = 0; i < count; ++i) manager->ShowUIImmediate("W" + std::to_string(i));
    }
    ~Fixture() { fs::remove_all(m_root); }

private:
    Framework::Shell m_world;
    fs::path m_root;

public:
    UIManager* manager = nullptr;
};

} // namespace

// A loaded, hidden window shown again: record lookup, sorting and the script's OnShow.
static void BM_ShowLoadedWindowToOnShow(benchmark::State& state) {
    Fixture world(1);
    for (auto _ : state) {
        state.PauseTiming();
        world.manager->HideUI("W0");
        state.ResumeTiming();
        world.manager->ShowUI("W0");
    }
}
BENCHMARK(BM_ShowLoadedWindowToOnShow)->Unit(benchmark::kMicrosecond);

// One hide and one show in a layer of 100 shown windows; the show re-sorts all 100.
static void BM_HideAndShowIn100Windows(benchmark::State& state) {
    Fixture world(100);
    int i = 0;
    for (auto _ : state) {
        std::string name = "W" + std::to_string(i++ % 100);
        world.manager->HideUI(name);
        world.manager->ShowUI(name);
    }
}
BENCHMARK(BM_HideAndShowIn100Windows)->Unit(benchmark::kMicrosecond);

// Showing and hiding all 100 windows of the layer, one after the other.
static void BM_ShowAndHideAll100Windows(benchmark::State& state) {
    Fixture world(100);
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) names.push_back("W" + std::to_string(i));
    for (auto _ : state) {
        for (const std::string& n : names) world.manager->HideUI(n);
        for (const std::string& n : names) world.manager->ShowUI(n);
    }
}
BENCHMARK(BM_ShowAndHideAll100Windows)->Unit(benchmark::kMicrosecond);
