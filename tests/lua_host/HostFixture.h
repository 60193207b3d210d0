// A fixture for driving the Lua host: fresh application state and runtime (fixed step 0.5 s),
// a content folder of scripts written from memory, packed into the package asset folder with its
// mapping installed, and the engine log lines (with their traces) written meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Application.h"
#include "engine/host/Settings.h"
#include "engine/scene/Runtime.h"
#include "io/ManifestMappingConfig.h"
#include "shell/App.h"
#include "shell/Lua.h"
#include "singleton/StaticSlots.h"
#include "tools/pack/Packer.h"

class HostFixture : public ::testing::Test {
protected:
    struct Line {
        kelp::LogType type;
        std::string text, trace;
    };

    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("kelp_lua_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        content = root / "content";
        persistent = root / "persistent";
        streaming = root / "streaming";
        for (auto& d : {content, persistent, streaming}) std::filesystem::create_directories(d);
        kelp::Application::ResetForTests();
        kelp::Application::setPaths((root / "Assets").string(), streaming.string(), persistent.string());
        kelp::Settings::Close();
        Framework::App::ResetForTests();
        kelp::Runtime::instance().Reset();
        kelp::Time::setFixedStepMode(0.5);
        kelp::Log::SetStderrEnabled(false);
        lines.clear();
        logId = kelp::Log::AddThreadedCallback([this](const std::string& c, const std::string& t, kelp::LogType type) {
            std::lock_guard lock(logMutex);
            lines.push_back({type, c, t});
        });
    }

    void TearDown() override {
        kelp::Runtime::instance().Reset();
        kelp::Log::RemoveThreadedCallback(logId);
        Framework::Singleton::StaticSlots::ResetAll();
        Framework::App::ResetForTests();
        kelp::Log::ResetForTests();
        kelp::Log::SetStderrEnabled(true);
        kelp::Settings::Close();
        kelp::Application::ResetForTests();
        kelp::Time::setFixedStepMode(0);
        std::filesystem::remove_all(root);
    }

    // Writes content/res/lua/<path>.lua (path '/'-separated, as authors name their files).
    void script(const std::string& path, const std::string& source) { file("res/lua/" + path + ".lua", source); }
    void file(const std::string& rel, const std::string& bytes) {
        std::filesystem::path p = content / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // Packs the content into the package folder and installs its mapping.
    void pack() {
        kelp::tools::Packer packer(content.string(), kelp::tools::PackConfig{});
        std::vector<std::string> problems;
        ASSERT_TRUE(packer.Plan(problems)) << (problems.empty() ? "" : problems[0]);
        std::string error;
        ASSERT_TRUE(packer.Write(streaming.string(), &error)) << error;
        std::ifstream in(streaming / "ManifestMapping.json");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        Framework::App::setManifestMapping(Framework::IO::ManifestMappingConfig::FromJson(text));
    }

    // Installs a record with these define symbols, packs and creates the host (runs Main).
    Lua* boot(const std::string& symbols = {}) {
        auto info = std::make_shared<Framework::AppInfo>();
        info->setScriptingDefineSymbols(symbols);
        Framework::App::Init(info);
        pack();
        return Lua::instance();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) kelp::Runtime::instance().Frame();
    }

    // A global of the VM.
    template <class R = kelp::lua::Value>
    R global(const char* name) {
        return Lua::instance()->Global().get<R>(name);
    }

    std::vector<Line> errors() {
        std::lock_guard lock(logMutex);
        std::vector<Line> out;
        for (auto& l : lines)
            if (l.type == kelp::LogType::Error || l.type == kelp::LogType::Exception) out.push_back(l);
        return out;
    }
    bool logged(const std::string& text) {
        std::lock_guard lock(logMutex);
        for (auto& l : lines)
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root, content, persistent, streaming;
    std::vector<Line> lines;
    std::mutex logMutex;
    int logId = 0;
};
