// Fixture of the asset and pool tests: fresh application state and runtime, a package and a
// writable folder in a temporary place, archives written there as zip files, and the log lines
// written meanwhile.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "asset/AssetManager.h"
#include "asset/ContentCheck.h"
#include "engine/asset/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Png.h"
#include "engine/host/Application.h"
#include "engine/scene/Runtime.h"
#include "io/Manifest.h"
#include "shell/App.h"
#include "shell/Util.h"
#include "singleton/StaticSlots.h"
#include "tools/pack/ZipWriter.h"

namespace asset_test {

using Entries = std::vector<std::pair<std::string, std::string>>;
using Framework::OstraAsset::AssetManager;
using Framework::OstraAsset::AsyncAsset;
using Framework::OstraAsset::OstraAsyncAsset;
using LoadState = Framework::OstraAsset::OstraAsyncAsset::LoadState;

// Gives each asset test a clean world and the means to fill it. SetUp resets the engine and
// application state, makes a package folder and a writable folder under a temporary root and
// points the engine at them; TearDown undoes this and deletes the root. In between, a test writes
// archives, raw files and manifest entries with the helpers and then loads through manager(). A
// log callback gathers messages in lines and errors, which the query helpers read under the same
// mutex. PNG data is returned as a string so that it fits an archive entry like text does.
inline std::string pngOf(int w, int h) {
    kelp::Texture t(w, h);
    t.fill(kelp::Color32{200, 10, 10, 255});
    std::vector<uint8_t> out;
    kelp::EncodePng(t, out);
    return {out.begin(), out.end()};
}

// Records the callbacks of asynchronous loads in order.
struct Calls {
    // The pointer serves to compare identity only; it does not keep the handle alive.
    std::vector<std::pair<bool, AsyncAsset*>> got;
    Framework::OstraAsset::LoadCallback cb() {
        // The callback captures this object's address, so a Calls must stay in place until the
        // last Update that could still deliver to it.
        return [this](bool ok, const kelp::Ref<AsyncAsset>& h) { got.emplace_back(ok, h.get()); };
    }
};

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so test processes running side by side
        // do not delete each other's files.
        root = std::filesystem::temp_directory_path() /
               ("kelp_h3_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        streaming = root / "streaming";
        persistent = root / "persistent";
        std::filesystem::create_directories(streaming);
        std::filesystem::create_directories(persistent);
        kelp::Runtime::instance().Reset();
        kelp::Application::ResetForTests();
        // Set after the reset above, so that the reset cannot undo the paths.
        kelp::Application::setPaths((root / "Assets").string(), streaming.string(), persistent.string());
        Framework::App::ResetForTests();
        Framework::App::Init(nullptr);
        // Hashes remembered from an earlier test would spoil the tests that count them or rewrite
        // a file in place.
        Framework::OstraAsset::ContentCheck::ClearCache();
        kelp::Log::SetStderrEnabled(false);
        logId = kelp::Log::AddThreadedCallback([this](const std::string& c, const std::string&, kelp::LogType t) {
            // Messages can arrive from other threads, hence the lock. Every message goes to lines,
            // and errors gets a second copy of those logged as Error.
            std::lock_guard lock(logMutex);
            lines.push_back(c);
            if (t == kelp::LogType::Error) errors.push_back(c);
        });
    }
    void TearDown() override {
        kelp::Runtime::instance().Reset();
        Framework::Singleton::StaticSlots::ResetAll();
        kelp::Resources::UnloadAll();
        // The callback captures the fixture, so it has to go before the fixture is destroyed. It
        // stays until here so that messages from the resets above are still taken.
        kelp::Log::RemoveThreadedCallback(logId);
        kelp::Log::ResetForTests();
        kelp::Log::SetStderrEnabled(true);
        Framework::App::ResetForTests();
        kelp::Application::ResetForTests();
        // Takes the clock out of the fixed-step mode that advance() may have switched on, which
        // would otherwise carry over into the next test.
        kelp::Time::reset();
        std::filesystem::remove_all(root);
    }

    // Hands out the same instance each time and sets the limit on every call, so a second call
    // without an argument puts a custom limit back to 6.
    AssetManager& manager(int maxLoader = 6) {
        AssetManager* m = AssetManager::instance();
        m->setMaxLoader(maxLoader);
        return *m;
    }

    // Writes an archive below `folder` (package folder by default); entry names get "assets/".
    std::filesystem::path archive(const std::string& name, const Entries& entries, std::filesystem::path folder = {}) {
        std::filesystem::path path = (folder.empty() ? streaming : folder) / name;
        std::filesystem::create_directories(path.parent_path());
        std::vector<std::vector<uint8_t>> bytes;
        // The zip entries below keep pointers to elements of this vector. Without the reserve,
        // growth would move the elements and leave those pointers dangling.
        bytes.reserve(entries.size());
        std::vector<kelp::tools::ZipEntry> zipEntries;
        for (const auto& [n, data] : entries) {
            bytes.emplace_back(data.begin(), data.end());
            // An entry given as "res/a.txt" is stored as "assets/res/a.txt", while tests ask the
            // loaded archive for "res/a.txt".
            zipEntries.push_back({"assets/" + n, &bytes.back()});
        }
        std::string error;
        EXPECT_TRUE(kelp::tools::WriteZip(path.string(), zipEntries, &error)) << error;
        return path;
    }

    void file(const std::filesystem::path& path, const std::string& data) {
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps the bytes exact, and the temporary stream closes at the end of the
        // statement, so the file is complete when the helper returns.
        std::ofstream(path, std::ios::binary) << data;
    }

    // Lists an archive in the installed manifest.
    void manifestEntry(const std::string& name, std::vector<std::string> deps, std::string md5 = {}) {
        // Needs an installed manifest. Adding a name again makes the newer data count, which the
        // checksum cases rely on, and an empty MD5 means that the content is not checked.
        auto m = std::make_shared<Framework::IO::Manifest>();
        m->setName(name);
        m->setDependencies(std::move(deps));
        m->setMD5(std::move(md5));
        Framework::App::manifest()->Add(m);
    }

    int count(const std::string& line) {
        std::lock_guard lock(logMutex);
        // Compares whole lines of any log type, unlike errorContains, which looks for a part of an
        // Error line.
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool errorContains(const std::string& part) {
        std::lock_guard lock(logMutex);
        return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
    }

    // Advances the game clock by `seconds` in one step.
    static void advance(double seconds) {
        kelp::Time::setFixedStepMode(seconds);
        kelp::Time::advanceFrame();
    }

    std::filesystem::path root, streaming, persistent;
    std::vector<std::string> lines, errors;
    std::mutex logMutex;
    int logId = 0;
};

} // namespace asset_test
