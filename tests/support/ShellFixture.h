// Fixture of the shell's suites: a package and a writable folder in a temporary place set as the
// application's paths, and the log lines (and errors) written during the test. The test's world
// is fresh (TestWorld.h), so nothing needs resetting afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Settings.h"
#include "engine/scene/Runtime.h"
#include "shell/App.h"

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("kelp_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        persistent = root / "persistent";
        streaming = root / "streaming";
        std::filesystem::create_directories(persistent);
        std::filesystem::create_directories(streaming);
        kelp::Application::setPaths((root / "Assets").string(), streaming.string(), persistent.string());
        kelp::Log::SetStderrEnabled(false);
        logId = kelp::Log::AddThreadedCallback([this](const std::string& c, const std::string&, kelp::LogType t) {
            std::lock_guard lock(logMutex);
            lines.push_back(c);
            if (t == kelp::LogType::Error) errors.push_back(c);
        });
    }
    // The world outlives the fixture: what its teardown logs must not reach this fixture.
    void TearDown() override {
        kelp::Log::RemoveThreadedCallback(logId);
        std::filesystem::remove_all(root);
    }

    // How often `line` was logged.
    int countLines(const std::string& line) {
        std::lock_guard lock(logMutex);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // Whether an error line holds `part`.
    bool errorContains(const std::string& part) {
        std::lock_guard lock(logMutex);
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
    }

    std::filesystem::path root, persistent, streaming;
    std::vector<std::string> lines, errors;
    std::mutex logMutex;
    int logId = -1;
};
