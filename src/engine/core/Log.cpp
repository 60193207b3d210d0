/*
 * Messages funnel into Write, which tests them against the filter level, counts errors, prints to
 * stderr and then calls the registered callbacks. The level, the count and the callback list sit
 * in one LogState owned by the world, so functions look it up on use instead of keeping a pointer.
 * The mutex covers the callback list and the printing; the atomics are read without it.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/World.h"

namespace kelp {
namespace {

constexpr int kDefaultLevel = 3;

struct LogState {
    // Last to go: the other states may log while they are torn down.
    static constexpr int kTeardownRank = 1000;
    std::mutex mutex; // guards callbacks and the sink's output
    std::vector<std::pair<int, Log::Callback>> callbacks;
    // Ids only grow, so the id of a removed callback is not handed to a later one.
    int nextId = 1;
    std::atomic<int> level{kDefaultLevel};
    std::atomic<bool> stderrEnabled{true};
    std::atomic<int64_t> errors{0};
};

// Null while no world is alive: messages then go to stderr only, at the default level.
LogState* state() {
    World* w = World::find();
    return w ? &w->get<LogState>() : nullptr;
}

// Builds the whole text first and hands it over in one fwrite, so a message is not split among
// several writes. Empty stack lines are dropped: the stack "a\n\nb" prints as two indented lines.
void writeStderr(LogType type, std::string_view message, std::string_view stack) {
    std::string out = LogTypeName(type);
    out += ": ";
    out.append(message);
    out += '\n';
    size_t pos = 0;
    while (pos < stack.size()) {
        size_t nl = stack.find('\n', pos);
        std::string_view line = stack.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!line.empty()) {
            out += "    ";
            out.append(line);
            out += '\n';
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    std::fwrite(out.data(), 1, out.size(), stderr);
}

} // namespace

const char* LogTypeName(LogType type) noexcept {
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    // Reached only by a number outside the enumeration that was cast to LogType.
    return "Log";
}

bool Log::Passes(LogType type) {
    // Exception is 4, above the default level 3, so it needs its own test. At level 1, Error (0)
    // and Assert (1) pass and Warning (2) does not.
    return type == LogType::Exception || static_cast<int>(type) <= FilterLevel();
}

void Log::Write(LogType type, std::string_view message, std::string_view stacktrace) {
    if (!Passes(type)) return;
    LogState* s = state();
    if (!s) {
        writeStderr(type, message, stacktrace);
        return;
    }
    // Counted after the filter, so a suppressed error leaves ErrorCount unchanged.
    if (type == LogType::Error || type == LogType::Assert || type == LogType::Exception) ++s->errors;
    // Callbacks take std::string, so the views are copied once here and shared by all of them.
    std::string condition(message), stack(stacktrace);
    std::vector<Callback> callbacks;
    {
        std::lock_guard lock(s->mutex);
        if (s->stderrEnabled) writeStderr(type, message, stacktrace);
        callbacks.reserve(s->callbacks.size());
        for (auto& [id, cb] : s->callbacks) callbacks.push_back(cb);
    }
    // Outside the lock, so a callback may log or take its own locks.
    for (auto& cb : callbacks) cb(condition, stack, type);
}

void Log::Info(std::string_view m, std::string_view st) { Write(LogType::Log, m, st); }
void Log::Warning(std::string_view m, std::string_view st) { Write(LogType::Warning, m, st); }
void Log::Error(std::string_view m, std::string_view st) { Write(LogType::Error, m, st); }
void Log::Exception(std::string_view m, std::string_view st) { Write(LogType::Exception, m, st); }
void Log::Assert(bool condition, std::string_view m) {
    if (!condition) Write(LogType::Assert, m);
}

void Log::SetFilterLevel(int level) { World::current().get<LogState>().level = level; }

int Log::FilterLevel() {
    LogState* s = state();
    return s ? s->level.load() : kDefaultLevel;
}

int Log::AddThreadedCallback(Callback cb) {
    LogState& s = World::current().get<LogState>();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.callbacks.emplace_back(id, std::move(cb));
    return id;
}

// An unknown id or the absence of a world is ignored. A Write on another thread that has already
// copied the list can still call the callback after this returns.
void Log::RemoveThreadedCallback(int id) {
    LogState* s = state();
    if (!s) return;
    std::lock_guard lock(s->mutex);
    std::erase_if(s->callbacks, [id](auto& e) { return e.first == id; });
}

void Log::SetStderrEnabled(bool enabled) { World::current().get<LogState>().stderrEnabled = enabled; }

int64_t Log::ErrorCount() {
    LogState* s = state();
    return s ? s->errors.load() : 0;
}

} // namespace kelp
