/*
 * Keeps typed key-value settings in a single SQLite table, in a file or in memory. The public
 * functions are thin wrappers that fetch the current world's Store and run one of its four
 * prepared statements. Each row carries a kind beside its value, and a getter takes the value only
 * when the kind matches. Opening configures, checks and prepares the database in sequence, and its
 * outcome decides between using the file, replacing it and falling back to memory. Until a file is
 * opened, and again after closing, the first access creates an empty in-memory store.
 */
#include "engine/host/Settings.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace kelp {
namespace {

// These numbers are written to the kind column, so renumbering them would make values in existing
// files read as the wrong type.
enum Kind : int { KindString = 0, KindInt = 1, KindFloat = 2 };

// Binds text, never NULL (an empty view may have no data pointer).
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view need not outlive the call.
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// One open database with its prepared statements.
class Store {
public:
    ~Store() { close(); }

    // Returns "" on success, else the reason; corrupt() then tells whether the file itself is
    // damaged (as opposed to locked by another process or not accessible).
    std::string open(const std::string& file) {
        // Each step below runs only while error is empty, so the first failure is the one
        // reported.
        close();
        m_corrupt = false;
        int rc = sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), &m_db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        std::string error;
        if (rc != SQLITE_OK) {
            // SQLite normally hands back a handle even when opening fails, and that handle has the
            // detailed message; without one only the code can be described.
            error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
            m_corrupt = isCorruption(rc);
        }
        // Another process holding the store waits up to kBusyTimeoutMs at each statement.
        if (error.empty()) sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        // SQLite reads the file lazily, so a file that is not a database usually shows up at this
        // first statement rather than at the open call.
        if (error.empty() && !file.empty()) error = exec("PRAGMA journal_mode=WAL");
        // The value column has no declared type, so SQLite stores text, integers and floats as
        // they were bound.
        if (error.empty()) error = exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
        if (error.empty()) error = check();
        if (error.empty()) error = prepare();
        // The cleanup leaves m_corrupt alone, so corrupt() still describes the failure after the
        // handle is gone.
        if (!error.empty()) close();
        else m_path = file;
        return error;
    }

    bool corrupt() const { return m_corrupt; }

    void close() {
        // Statements must be finalized first: sqlite3_close refuses a connection that still has
        // some. Finalizing a null pointer does nothing, so a half-opened store can be closed too.
        for (sqlite3_stmt** s : {&m_get, &m_set, &m_del, &m_delAll}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (m_db) sqlite3_close(m_db);
        m_db = nullptr;
        m_path.clear();
    }

    bool isOpen() const { return m_db != nullptr; }
    const std::string& path() const { return m_path; }

    // Runs fn on the stored row of key when it has the kind; returns whether it did.
    template <class Fn> bool read(std::string_view key, Kind kind, Fn&& fn) {
        // The callback gets the statement with the value in column 1. It must not call read or has
        // on this store, because they share m_get and would reset the row under it.
        sqlite3_reset(m_get);
        bindKey(m_get, key);
        bool found = false;
        if (sqlite3_step(m_get) == SQLITE_ROW) {
            found = sqlite3_column_int(m_get, 0) == kind;
            if (found) fn(m_get);
        }
        // The reset comes after fn because it invalidates the column data, and it ends the read,
        // which would otherwise hold back checkpoints.
        sqlite3_reset(m_get);
        return found;
    }

    bool has(std::string_view key) {
        sqlite3_reset(m_get);
        bindKey(m_get, key);
        bool found = sqlite3_step(m_get) == SQLITE_ROW;
        sqlite3_reset(m_get);
        return found;
    }

    // bindValue receives the statement and the parameter index to fill, here 3. The row is
    // replaced as a whole, so writing an int over a string also changes the stored kind.
    template <class Bind> void write(std::string_view key, Kind kind, Bind&& bindValue) {
        sqlite3_reset(m_set);
        bindKey(m_set, key);
        sqlite3_bind_int(m_set, 2, kind);
        bindValue(m_set, 3);
        finish(m_set, "write");
    }

    void remove(std::string_view key) {
        // Deleting a key that does not exist still finishes normally and logs nothing.
        sqlite3_reset(m_del);
        bindKey(m_del, key);
        finish(m_del, "delete");
    }

    void removeAll() {
        sqlite3_reset(m_delAll);
        finish(m_delAll, "delete all");
    }

    void checkpoint() {
        if (m_path.empty()) return;
        int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        // Busy: another process sharing the store is checkpointing. Every write is already
        // committed to the log, so nothing is lost; that process or the next save folds it in.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) Log::Error(std::string("Settings: save failed: ") + sqlite3_errmsg(m_db));
    }

private:
    static bool isCorruption(int code) {
        // The low byte holds the primary result code: the extended code 267 becomes 11, which is
        // SQLITE_CORRUPT.
        code &= 0xff;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    }

    std::string exec(const char* sql) {
        char* msg = nullptr;
        int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &msg);
        if (rc == SQLITE_OK) return {};
        m_corrupt = isCorruption(rc);
        // The message is copied before its SQLite-allocated buffer is freed.
        std::string error = msg ? msg : sqlite3_errmsg(m_db);
        sqlite3_free(msg);
        return error;
    }

    std::string check() {
        sqlite3_stmt* s = nullptr;
        std::string error;
        if (int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &s, nullptr); rc != SQLITE_OK) {
            m_corrupt = isCorruption(rc);
            return sqlite3_errmsg(m_db);
        }
        // A healthy database gives one row, "ok"; other text describes the first problem. A step
        // that yields no row, for instance because the file is locked, counts as damage only if
        // its code says so.
        if (int rc = sqlite3_step(s); rc != SQLITE_ROW) {
            error = sqlite3_errmsg(m_db);
            m_corrupt = isCorruption(rc);
        } else if (auto* text = sqlite3_column_text(s, 0); !text || std::string_view(reinterpret_cast<const char*>(text)) != "ok") {
            error = text ? reinterpret_cast<const char*>(text) : "integrity check failed";
            m_corrupt = true;
        }
        // Both error texts have been copied by now; finalizing releases the column text.
        sqlite3_finalize(s);
        return error;
    }

    std::string prepare() {
        // The prefs table must exist already, or preparing these fails. On an early return, the
        // statements prepared so far are finalized by the close in open.
        struct { sqlite3_stmt** stmt; const char* sql; } all[] = {
            {&m_get, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&m_set, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
            {&m_del, "DELETE FROM prefs WHERE key = ?1"},
            {&m_delAll, "DELETE FROM prefs"},
        };
        for (auto& [stmt, sql] : all)
            if (sqlite3_prepare_v2(m_db, sql, -1, stmt, nullptr) != SQLITE_OK) return sqlite3_errmsg(m_db);
        return {};
    }

    static void bindKey(sqlite3_stmt* s, std::string_view key) { bindText(s, 1, key); }

    void finish(sqlite3_stmt* s, const char* what) {
        // Failures are logged and not returned, so setters and deletes give their callers no
        // result. The reset follows in either case and leaves the statement ready for its next
        // use.
        if (sqlite3_step(s) != SQLITE_DONE)
            Log::Error(std::string("Settings: ") + what + " failed: " + sqlite3_errmsg(m_db));
        sqlite3_reset(s);
    }

    static constexpr int kBusyTimeoutMs = 5000;

    sqlite3* m_db = nullptr;
    bool m_corrupt = false;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_del = nullptr;
    sqlite3_stmt* m_delAll = nullptr;
    std::string m_path;
};

// The store of the world; flushed and closed with it, after the scene.
struct SettingsState {
    static constexpr int kTeardownRank = 200;
    Store store;
};

Store& store() {
    Store& s = World::current().get<SettingsState>().store;
    // Also runs on the first access after Close, which is how an empty store comes back.
    if (!s.isOpen()) s.open("");
    return s;
}

// The store without opening the in-memory one (Open replaces it at once).
Store& storeToOpen() { return World::current().get<SettingsState>().store; }

// Moves the file and its journal files to the first free "<file>.broken-<n>" name.
void moveAside(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    // With "settings.db.broken-1" present, the damaged file becomes "settings.db.broken-2".
    for (int n = 1;; ++n) {
        target = file + ".broken-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    bool moved = false;
    // The journal files go along under matching names; a "-wal" left behind would sit beside the
    // fresh database under the name SQLite expects for its journal.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (!fs::exists(file + suffix, ec)) continue;
        fs::rename(file + suffix, target + suffix, ec);
        if (ec) Log::Error("Settings: could not move " + file + suffix + " aside: " + ec.message());
        else moved = moved || *suffix == '\0';
    }
    if (moved) Log::Error("Settings: moved the damaged store to " + target);
}

} // namespace

void Settings::Open(const std::string& dataDir) {
    std::error_code ec;
    // A failure here is not handled separately: the open below then fails and leads to the
    // in-memory store.
    std::filesystem::create_directories(dataDir, ec);
    std::string file = (std::filesystem::path(dataDir) / "settings.db").string();
    Store& s = storeToOpen();
    std::string error = s.open(file);
    if (error.empty()) return;
    // A directory in the file's place is not reported as corruption, yet it can never be opened,
    // so it is moved aside like a damaged file.
    if (!s.corrupt() && !std::filesystem::is_directory(file, ec)) {
        // Locked by another process or not accessible: the file is left as it is.
        Log::Error("Settings: cannot open " + file + ": " + error + "; the store is left untouched and settings are kept in memory");
        s.open("");
        return;
    }
    Log::Error("Settings: cannot open " + file + ": " + error);
    moveAside(file);
    // The failed open has closed its handle, so the name is free for a new file. If the move
    // failed, this attempt normally fails as well and memory is used.
    error = s.open(file);
    if (error.empty()) return;
    Log::Error("Settings: cannot create " + file + ": " + error + "; settings are kept in memory");
    s.open("");
}

void Settings::Close() { store().close(); }
const std::string& Settings::path() { return store().path(); }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    // The default is copied first and replaced only when a row of the right kind is found.
    std::string out(defaultValue);
    store().read(key, KindString, [&](sqlite3_stmt* s) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        // The explicit length keeps embedded zero characters. The text is fetched before its byte
        // count because fetching it may convert the value.
        out.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    });
    return out;
}

int32_t Settings::GetInt(std::string_view key, int32_t defaultValue) {
    int32_t out = defaultValue;
    store().read(key, KindInt, [&](sqlite3_stmt* s) { out = sqlite3_column_int(s, 1); });
    return out;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    float out = defaultValue;
    // SQLite stores floats as doubles; every finite float fits one exactly, so narrowing returns
    // the number that was set.
    store().read(key, KindFloat, [&](sqlite3_stmt* s) { out = static_cast<float>(sqlite3_column_double(s, 1)); });
    return out;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    store().write(key, KindString, [&](sqlite3_stmt* s, int i) { bindText(s, i, value); });
}

void Settings::SetInt(std::string_view key, int32_t value) {
    store().write(key, KindInt, [&](sqlite3_stmt* s, int i) { sqlite3_bind_int(s, i, value); });
}

void Settings::SetFloat(std::string_view key, float value) {
    store().write(key, KindFloat, [&](sqlite3_stmt* s, int i) { sqlite3_bind_double(s, i, value); });
}

// Ignores the kind: a key holding an int is present here although GetString returns its default
// for it.
bool Settings::HasKey(std::string_view key) { return store().has(key); }
void Settings::DeleteKey(std::string_view key) { store().remove(key); }
void Settings::DeleteAll() { store().removeAll(); }
void Settings::Save() { store().checkpoint(); }

} // namespace kelp
