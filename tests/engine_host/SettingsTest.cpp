/*
 * Checks the typed key-value settings, first purely in memory and then with a store file in a
 * folder. Open attaches the store and Close drops it together with the values held in memory, so
 * closing and reopening shows what was really saved. If something unusable sits in the store's
 * place, Open must move it aside and start afresh.
 */
#include "engine/host/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using kelp::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("kelp_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        kelp::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        // Closed first, so the store is not in use when its folder is deleted.
        Settings::Close();
        fs::remove_all(dir);
        kelp::Log::SetStderrEnabled(true);
    }
    fs::path dir;
};

TEST_F(SettingsTest, InMemoryBeforeOpenKeepsTypedValues) {
    // Makes sure that no store is attached, whatever ran earlier.
    Settings::Close();
    EXPECT_EQ(Settings::path(), "");
    Settings::SetString("s", "text");
    Settings::SetInt("i", -7);
    Settings::SetFloat("f", 2.5f);
    EXPECT_EQ(Settings::GetString("s"), "text");
    EXPECT_EQ(Settings::GetInt("i"), -7);
    EXPECT_FLOAT_EQ(Settings::GetFloat("f"), 2.5f);
    // Another type, or no value, reads as the default.
    EXPECT_EQ(Settings::GetInt("s", 9), 9);
    EXPECT_EQ(Settings::GetString("i", "d"), "d");
    EXPECT_EQ(Settings::GetString("missing", "d"), "d");
    Settings::SetString("", "");
    EXPECT_TRUE(Settings::HasKey(""));
    EXPECT_EQ(Settings::GetString("", "d"), "");
}

TEST_F(SettingsTest, ValuesSurviveReopenAndDeleteWorks) {
    // SetUp removed the folder, so Open has to create it.
    Settings::Open(dir.string());
    EXPECT_EQ(Settings::path(), (dir / "settings.db").string());
    Settings::SetString("name", "值");
    Settings::SetInt("level", 12);
    Settings::SetFloat("volume", 0.25f);
    Settings::Save();
    Settings::Close();
    // Nothing stays in memory after Close, so the values read below must come from the file.
    EXPECT_FALSE(Settings::HasKey("name"));

    Settings::Open(dir.string());
    EXPECT_EQ(Settings::GetString("name"), "值");
    EXPECT_EQ(Settings::GetInt("level"), 12);
    EXPECT_FLOAT_EQ(Settings::GetFloat("volume"), 0.25f);
    Settings::SetInt("level", 13);
    EXPECT_EQ(Settings::GetInt("level"), 13);

    Settings::DeleteKey("name");
    EXPECT_FALSE(Settings::HasKey("name"));
    EXPECT_TRUE(Settings::HasKey("level"));
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("level"));
    EXPECT_FALSE(Settings::HasKey("volume"));
}

TEST_F(SettingsTest, UnreadableStoreIsMovedAsideNotDeleted) {
    fs::create_directories(dir);
    {
        // The inner scope closes the stream, so all 4096 bytes are on disk before Open reads them.
        std::ofstream out(dir / "settings.db", std::ios::binary);
        out << std::string(4096, 'x');
    }
    // The error count runs on for the whole process, so only its growth is tested.
    int64_t errors = kelp::Log::ErrorCount();
    Settings::Open(dir.string());
    EXPECT_GT(kelp::Log::ErrorCount(), errors);
    ASSERT_TRUE(fs::exists(dir / "settings.db.broken-1"));
    EXPECT_EQ(fs::file_size(dir / "settings.db.broken-1"), 4096u);
    // The fresh store works and persists.
    Settings::SetInt("k", 1);
    Settings::Close();
    Settings::Open(dir.string());
    EXPECT_EQ(Settings::GetInt("k"), 1);
}

TEST_F(SettingsTest, FolderInPlaceOfStoreIsMovedAsideWithItsContent) {
    // The inner folder shows later that the content moved along with its parent.
    fs::create_directories(dir / "settings.db" / "inner");
    // Takes the first backup name, so the move has to use "broken-2".
    fs::create_directories(dir / "settings.db.broken-1");
    Settings::Open(dir.string());
    Settings::SetString("k", "v");
    EXPECT_EQ(Settings::GetString("k"), "v");
    EXPECT_EQ(Settings::path(), (dir / "settings.db").string());
    // The first free name is taken; nothing is overwritten.
    EXPECT_TRUE(fs::exists(dir / "settings.db.broken-2" / "inner"));
}

} // namespace
