// Settings: the per-application key-value store (strings, int32, floats) in an SQLite file with a
// WAL journal in the writable data folder. Before Open, and when no file can be used, an
// in-memory store. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelp {

class Settings {
public:
    // Opens (or creates) dataDir/settings.db, waiting up to 5 s for another process holding it.
    // A damaged file (not a database, or failing its integrity check) is moved aside to
    // "settings.db.broken-<n>", the error is logged and a fresh store is used; a file that is
    // only locked or not accessible is left untouched and an in-memory store is used.
    static void Open(const std::string& dataDir);
    // Back to an empty in-memory store (tests, shutdown).
    static void Close();
    // Path of the open store file; "" for the in-memory store.
    static const std::string& path();

    // A value stored with another type reads as the default.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes are committed as they happen; Save checkpoints the journal into the store file.
    static void Save();
};

} // namespace kelp
