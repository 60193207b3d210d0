// Debugger: log capture. Sets the engine's log level and keeps every message the engine emits,
// from any thread, in memory for GetAllLog. The record list is guarded by one lock; everything
// else is static and main-thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "singleton/Singleton.h"

namespace Framework {

class Debugger : public Singleton::Singleton<Debugger> {
public:
    using LogType = kelp::LogType;

    // One captured message; time is local date and time in ticks (100 ns since 0001-01-01).
    struct Log {
        LogType logType = LogType::Log;
        int64_t time = 0;
        std::string condition;
        std::string stacktrace;

        // (condition + stacktrace length) * 2 + 4 bytes.
        float GetMemoryUsage() const;
    };

    // Sets the level and the engine's filter, and starts capturing (once).
    static void Start(int logType);
    static void ReceivedLogThread(const std::string& condition, const std::string& stacktrace, LogType type);
    static void ClearAllLog();
    // Every record as "[<local time>] <type>: <condition>\n<stacktrace>\n", oldest first.
    static std::string GetAllLog();

    // Writing changes only the stored level, not the engine's filter.
    static int logType();
    static void setLogType(int v);

    // Local date and time now, in ticks; and a tick value as "yyyy-MM-dd HH:mm:ss".
    static int64_t NowTicks();
    static void AppendTicks(std::string& out, int64_t ticks);

private:
    // Capture state of the world: the level, the callback and the records under their lock.
    struct State;
    static State& state();
};

} // namespace Framework
