// A fixture with fresh application state, a writable and a package folder in a temporary
// place, and the log lines written meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Settings.h"
#include "shell/App.h"
#include "singleton/StaticSlots.h"

// Application, settings and log state are global to the process, so both SetUp and TearDown put
// them back; derived fixtures must call both.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep concurrent runs apart, and leftovers of an earlier run are
        // removed before use.
        root = std::filesystem::temp_directory_path() /
               ("kelp_shell_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        persistent = root / "persistent";
        streaming = root / "streaming";
        std::filesystem::create_directories(persistent);
        std::filesystem::create_directories(streaming);
        kelp::Application::ResetForTests();
        kelp::Application::setPaths((root / "Assets").string(), streaming.string(), persistent.string());
        kelp::Settings::Close();
        Framework::App::ResetForTests();
        kelp::Log::SetStderrEnabled(false);
        // The callback can run on whichever thread logs, so it takes the mutex. It keeps the
        // message and drops the stack and type.
        logId = kelp::Log::AddThreadedCallback([this](const std::string& c, const std::string&, kelp::LogType) {
            std::lock_guard lock(logMutex);
            lines.push_back(c);
        });
    }
    void TearDown() override {
        // The callback captures this, so it must be unhooked before the fixture is destroyed.
        kelp::Log::RemoveThreadedCallback(logId);
        Framework::Singleton::StaticSlots::ResetAll();
        Framework::App::ResetForTests();
        kelp::Log::ResetForTests();
        kelp::Log::SetStderrEnabled(true);
        kelp::Settings::Close();
        kelp::Application::ResetForTests();
        std::filesystem::remove_all(root);
    }
    // Matches whole messages exactly, not parts of them.
    int countLines(const std::string& line) {
        std::lock_guard lock(logMutex);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // persistent stands for the writable folder and streaming for the package folder; both lie
    // under root.
    std::filesystem::path root, persistent, streaming;
    std::vector<std::string> lines;
    std::mutex logMutex;
    int logId = 0;
};
