/*
 * Checks the key-value store behind Settings in its two states: values held in memory while no
 * store is open, and values kept in settings.db once Open has been given a folder. Most
 * persistence checks close and reopen the store, so that what is read back has come from the file.
 * The remaining tests prepare the file or folder before Open, with damaged content, a lock held by
 * a second SQLite connection or a directory in its place, and check what is moved aside and what
 * is left alone. Settings is static, so the fixture closes it after each test.
 */
#include "engine/host/Settings.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using kelp::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give each test its own folder, even when several test
        // processes run at once.
        dir = fs::temp_directory_path() / ("kelp_settings_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // Some tests provoke logged errors on purpose. The switch belongs to the whole process, so
        // TearDown turns it back on.
        kelp::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        // The store is closed before its folder is removed, so no open database is left pointing
        // at deleted files. This also covers a test that an ASSERT ended early.
        Settings::Close();
        fs::remove_all(dir);
        kelp::Log::SetStderrEnabled(true);
    }
    fs::path dir;
};

TEST_F(SettingsTest, InMemoryBeforeOpenKeepsTypedValues) {
    // Makes sure no store is open, so the values below are held in memory.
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
    Settings::Open(dir.string());
    EXPECT_EQ(Settings::path(), (dir / "settings.db").string());
    Settings::SetString("name", "值");
    Settings::SetInt("level", 12);
    Settings::SetFloat("volume", 0.25f);
    Settings::Save();
    Settings::Close();
    // Once closed, the stored values are out of reach, so the ones read after the next Open must
    // come from the file.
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
    // An output stream doesn't create missing folders, so this has to come before the file is
    // written.
    fs::create_directories(dir);
    {
        // 4096 letters are no SQLite database. The inner scope closes the stream, so all the bytes
        // are on disk before Open looks at them.
        std::ofstream out(dir / "settings.db", std::ios::binary);
        out << std::string(4096, 'x');
    }
    // The error count runs on across tests, so only its growth is checked.
    int64_t errors = kelp::Log::ErrorCount();
    Settings::Open(dir.string());
    EXPECT_GT(kelp::Log::ErrorCount(), errors);
    ASSERT_TRUE(fs::exists(dir / "settings.db.broken-1"));
    // The unchanged size shows that the old file was moved and not recreated or cut.
    EXPECT_EQ(fs::file_size(dir / "settings.db.broken-1"), 4096u);
    // The fresh store works and persists.
    Settings::SetInt("k", 1);
    Settings::Close();
    Settings::Open(dir.string());
    EXPECT_EQ(Settings::GetInt("k"), 1);
}

// A store another process holds is waited for, never taken for a damaged one.
TEST_F(SettingsTest, ALockedStoreIsWaitedForAndNeverMovedAside) {
    // Creates a valid store first, so that the lock is the only obstacle when it is opened again.
    Settings::Open(dir.string());
    Settings::SetString("kept", "yes");
    Settings::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").string().c_str(), &other), SQLITE_OK);
    // Exclusive locking mode keeps the lock after the write until the connection closes.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Open blocks this thread while it waits, so the lock has to be released from another one. The
    // lambda holds its own copy of the connection pointer, and other is not used here again until
    // the join.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_close(other);
    });
    Settings::Open(dir.string());
    // Joined ahead of the next ASSERT, because leaving the test with a joinable thread would end
    // the whole process.
    release.join();
    EXPECT_FALSE(fs::exists(dir / "settings.db.broken-1"));
    EXPECT_EQ(Settings::path(), (dir / "settings.db").string());
    EXPECT_EQ(Settings::GetString("kept"), "yes");
    // Two connections writing in turns both keep every write.
    ASSERT_EQ(sqlite3_open((dir / "settings.db").string().c_str(), &other), SQLITE_OK);
    // With no timeout, SQLite reports a busy database at once, and the inserts below would fail
    // whenever the other connection held the lock.
    sqlite3_busy_timeout(other, 5000);
    for (int i = 0; i < 50; ++i) {
        Settings::SetInt("mine" + std::to_string(i), i);
        // Writes a row directly in the table's own form. For i = 7 the key is theirs7, the kind 1
        // and the value 7, which GetInt must read back as an integer. The rows arrive after
        // Settings opened the store, so its reads have to see later changes by others.
        std::string sql = "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES('theirs" + std::to_string(i) + "', 1, " +
                          std::to_string(i) + ")";
        ASSERT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(other);
    for (int i = 0; i < 50; ++i) {
        // The default is -1 because 0 is a real value here: with a default of 0, a lost mine0
        // would go unnoticed.
        EXPECT_EQ(Settings::GetInt("mine" + std::to_string(i), -1), i);
        EXPECT_EQ(Settings::GetInt("theirs" + std::to_string(i), -1), i);
    }
}

TEST_F(SettingsTest, FolderInPlaceOfStoreIsMovedAsideWithItsContent) {
    // The inner folder marks the content, so finding it again below proves that the directory was
    // moved whole.
    fs::create_directories(dir / "settings.db" / "inner");
    // Occupies the first name for moved stores, which forces the choice of broken-2.
    fs::create_directories(dir / "settings.db.broken-1");
    Settings::Open(dir.string());
    Settings::SetString("k", "v");
    EXPECT_EQ(Settings::GetString("k"), "v");
    EXPECT_EQ(Settings::path(), (dir / "settings.db").string());
    // The first free name is taken; nothing is overwritten.
    EXPECT_TRUE(fs::exists(dir / "settings.db.broken-2" / "inner"));
}

} // namespace
