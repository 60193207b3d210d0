// Script binding of Debugger (Framework.Debugger): log capture.
#include "engine/lua/Binding.h"
#include "shell/ShellBase_lua.h"
#include "shell/Debugger.h"

namespace {

// Lets a script add a record by the same path as the engine's callback: it is stamped with the
// current time and stored under the lock, without passing the engine's filter or needing Start
// first.
void received(const std::string& condition, const std::string& stacktrace, int type) {
    // The cast below accepts any integer, so the range is checked here; the bounds must match the
    // LogType enumeration bound below.
    if (type < 0 || type > 4) throw std::invalid_argument("log type " + std::to_string(type) + " is not 0..4");
    Framework::Debugger::ReceivedLogThread(condition, stacktrace, static_cast<kelp::LogType>(type));
}

} // namespace

void ScriptBindings::BindDebugger(kelp::lua::State& state) {
    using Framework::Debugger;
    // ReceivedLogThread is bound through the wrapper above because scripts pass the type as a
    // plain integer.
    kelp::lua::StaticClass(state, "Framework.Debugger", "Log capture: every engine log message kept in memory.")
        .enumeration("LogType", {{"Error", 0}, {"Assert", 1}, {"Warning", 2}, {"Log", 3}, {"Exception", 4}},
                     "The engine's log types.")
        .function<&Debugger::Start>("Start", "Sets the level and the engine's filter and starts capturing.")
        .function<&received>("ReceivedLogThread", "Captures one record (condition, stacktrace, type).")
        .function<&Debugger::ClearAllLog>("ClearAllLog", "Removes all records.")
        .function<&Debugger::GetAllLog>("GetAllLog", "All records as one text, oldest first.")
        .staticProperty<&Debugger::logType, &Debugger::setLogType>("logType", "The stored level (not the filter).");
}
