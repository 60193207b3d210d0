// Log: the engine log. Messages have a type, pass the filter level, go to the stderr sink and to
// every threaded callback, on the emitting thread. Safe to call from any thread. Its state
// (level, callbacks, error count) belongs to the world; without one, messages go to stderr only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kelp {

// The engine's numbering of log types.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type) noexcept;

class Log {
public:
    using Callback = std::function<void(const std::string& condition, const std::string& stacktrace, LogType type)>;

    static void Info(std::string_view message, std::string_view stacktrace = {});
    static void Warning(std::string_view message, std::string_view stacktrace = {});
    static void Error(std::string_view message, std::string_view stacktrace = {});
    static void Exception(std::string_view message, std::string_view stacktrace = {});
    static void Assert(bool condition, std::string_view message);
    static void Write(LogType type, std::string_view message, std::string_view stacktrace = {});

    // A message passes when its type number is at most the level; exceptions always pass.
    static void SetFilterLevel(int level);
    static int FilterLevel();
    static bool Passes(LogType type);

    // Called for every message that passes, on the thread that emitted it. Returns an id.
    static int AddThreadedCallback(Callback cb);
    static void RemoveThreadedCallback(int id);

    // The stderr sink prints "Type: message" and the stack trace on indented lines.
    static void SetStderrEnabled(bool enabled);

    // Errors, asserts and exceptions that passed in this world (for exit statuses).
    static int64_t ErrorCount();
};

} // namespace kelp
