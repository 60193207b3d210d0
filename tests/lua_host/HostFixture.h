// ShellFixture plus what driving the Lua host needs: fixed steps of 0.5 s, a
// content folder of scripts written from memory, packed into the package asset folder with its
// mapping installed, and the log lines with their types and traces.
#pragma once

#include <fstream>

#include <lua.hpp>

#include "ShellFixture.h"
#include "engine/core/Time.h"
#include "io/ManifestMappingConfig.h"
#include "shell/Lua.h"
#include "tools/pack/Packer.h"

class HostFixture : public ShellFixture {
protected:
    struct Line {
        kelp::LogType type;
        std::string text, trace;
    };

    void SetUp() override {
        ShellFixture::SetUp();
        content = root / "content";
        std::filesystem::create_directories(content);
        kelp::Time::setFixedStepMode(0.5);
        logLines.clear();
        hostLogId = kelp::Log::AddThreadedCallback([this](const std::string& c, const std::string& t, kelp::LogType type) {
            std::lock_guard lock(logMutex);
            logLines.push_back({type, c, t});
        });
    }
    // Every bound call the test made through the host left its stack as it found it.
    void TearDown() override {
        if (Lua::hasInstance() && Lua::instance()->luaEnv()) {
            EXPECT_EQ(lua_gettop(Lua::instance()->luaEnv()->L()), 0) << "stack unbalanced";
        }
        kelp::Log::RemoveThreadedCallback(hostLogId);
        ShellFixture::TearDown();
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
        kelp::test::frames(n);
    }

    // A global of the VM.
    template <class R = kelp::lua::Value>
    R global(const char* name) {
        return Lua::instance()->Global().get<R>(name);
    }

    std::vector<Line> errors() {
        std::lock_guard lock(logMutex);
        std::vector<Line> out;
        for (auto& l : logLines)
            if (l.type == kelp::LogType::Error || l.type == kelp::LogType::Exception) out.push_back(l);
        return out;
    }
    bool logged(const std::string& text) {
        std::lock_guard lock(logMutex);
        for (auto& l : logLines)
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path content;
    std::vector<Line> logLines;
    int hostLogId = -1;
};
