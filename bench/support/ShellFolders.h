// A shell world for one benchmark whose package and writable folders sit in a fresh temporary
// folder (removed afterwards), with the application record installed.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "asset/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "shell/App.h"
#include "shell/Shell.h"

namespace kelp::bench {

struct ShellFolders {
    Framework::Shell world;
    std::filesystem::path root;

    // `name` tells the temporary folders of concurrent benchmark programs apart.
    explicit ShellFolders(const std::string& name)
        : root(std::filesystem::temp_directory_path() / ("kelp_bench_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "streaming");
        std::filesystem::create_directories(root / "persistent");
        Log::SetStderrEnabled(false);
        Application::setPaths((root / "Assets").string(), (root / "streaming").string(), (root / "persistent").string());
        Framework::App::Init(nullptr);
        Framework::OstraAsset::AssetManager::instance()->setMaxLoader(6);
    }
    ~ShellFolders() { std::filesystem::remove_all(root); }
};

} // namespace kelp::bench
