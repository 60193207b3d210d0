/*
 * Captures log messages in memory and renders them as text. Start registers ReceivedLogThread with
 * the engine; every delivery is stamped by NowTicks and appended under m_lock, the same lock
 * ClearAllLog and GetAllLog take. GetAllLog formats each stored time through AppendTicks. The
 * state hangs off the current world, so the records and the callback registration end with it.
 */
#include "shell/Debugger.h"

#include "engine/core/World.h"
#include "shell/Util.h"

namespace Framework {

struct Debugger::State {
    int m_logType = 3;
    std::vector<Log> m_logs;
    std::mutex m_lock;
    // Zero means no callback is registered; Start and the destructor both test for it.
    int m_callbackId = 0;
    ~State() {
        // Runs before the members are destroyed, so the callback is removed while the list and
        // lock still exist.
        if (m_callbackId != 0) kelp::Log::RemoveThreadedCallback(m_callbackId);
    }
};

Debugger::State& Debugger::state() { return kelp::World::current().get<State>(); }

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Writes exactly two digits, so v must be below 100: 7 gives "07".
void append2(std::string& out, unsigned v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

} // namespace

float Debugger::Log::GetMemoryUsage() const {
    return static_cast<float>((condition.size() + stacktrace.size()) * 2 + 4);
}

void Debugger::Start(int logType) {
    state().m_logType = logType;
    kelp::Log::SetFilterLevel(logType);
    // A repeated Start still updates the level and filter above, but must not register twice or
    // every message would be stored twice.
    if (state().m_callbackId != 0) return;
    state().m_callbackId = kelp::Log::AddThreadedCallback(&Debugger::ReceivedLogThread);
}

void Debugger::ReceivedLogThread(const std::string& condition, const std::string& stacktrace, LogType type) {
    // The strings are copied before the lock is taken, so other threads wait only for the move
    // into the list.
    Log record{type, NowTicks(), condition, stacktrace};
    std::lock_guard lock(state().m_lock);
    state().m_logs.push_back(std::move(record));
}

void Debugger::ClearAllLog() {
    std::lock_guard lock(state().m_lock);
    state().m_logs.clear();
}

std::string Debugger::GetAllLog() {
    std::string out;
    std::lock_guard lock(state().m_lock);
    size_t size = 0;
    // Beyond the two strings a record needs 26 fixed characters (19 for the time, 7 for brackets,
    // separators and newlines), which leaves 10 for the type name.
    for (const Log& l : state().m_logs) size += l.condition.size() + l.stacktrace.size() + 36;
    out.reserve(size);
    for (const Log& l : state().m_logs) {
        out += '[';
        AppendTicks(out, l.time);
        out += "] ";
        out += kelp::LogTypeName(l.logType);
        out += ": ";
        out += l.condition;
        out += '\n';
        out += l.stacktrace;
        out += '\n';
    }
    return out;
}

int Debugger::logType() { return state().m_logType; }
void Debugger::setLogType(int v) { state().m_logType = v; }

int64_t Debugger::NowTicks() {
    auto since1970 = Util::DateNow().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(since1970).count();
}

void Debugger::AppendTicks(std::string& out, int64_t ticks) {
    int64_t secs = ticks / kTicksPerSecond - kUnixEpochTicks / kTicksPerSecond;
    // Rounds down, also before 1970: secs = -1 gives day -1 and sod = 86399, which is 23:59:59 of
    // the day before.
    int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    int64_t sod = secs - days * 86400;
    // Civil date from days since 1970-01-01.
    int64_t z = days + 719468;
    // Days are counted from 0000-03-01 in blocks of 400 years (146097 days). Starting years in
    // March puts the leap day last, so month lengths follow one formula.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    auto doe = static_cast<unsigned>(z - era * 146097);
    // For 1970-01-01, z = 719468 gives era 4, doe 135080, yoe 369 and year 1969; then doy 306, mp
    // 10, day 1, month 1.
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t year = static_cast<int64_t>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    unsigned day = doy - (153 * mp + 2) / 5 + 1;
    unsigned month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a March-based year, so they belong to the next calendar year:
    // 1969 becomes 1970 in the example.
    if (month <= 2) ++year;
    auto y = static_cast<unsigned>(year);
    append2(out, y / 100 % 100);
    append2(out, y % 100);
    out += '-';
    append2(out, month);
    out += '-';
    append2(out, day);
    out += ' ';
    append2(out, static_cast<unsigned>(sod / 3600));
    out += ':';
    append2(out, static_cast<unsigned>(sod / 60 % 60));
    out += ':';
    append2(out, static_cast<unsigned>(sod % 60));
}

} // namespace Framework
