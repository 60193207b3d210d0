// LuaError: a script error seen from C++, with the Lua message and the traceback at the point of
// failure kept apart.
#pragma once

#include <stdexcept>
#include <string>

namespace kelp::lua {

class LuaError : public std::runtime_error {
public:
    LuaError(std::string message, std::string traceback)
        : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
          m_message(std::move(message)), m_traceback(std::move(traceback)) {}

    // The error value as text, e.g. "Main.lua:3: attempt to index a nil value".
    const std::string& message() const noexcept { return m_message; }
    // "stack traceback:" and its lines; empty when the error had no Lua stack.
    const std::string& traceback() const noexcept { return m_traceback; }

private:
    std::string m_message;
    std::string m_traceback;
};

} // namespace kelp::lua
