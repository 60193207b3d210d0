// Syntax: compiles a Lua chunk without running it, for content checks before a run.
#pragma once

#include <string>
#include <string_view>

namespace kelp::lua {

// "" when `source` compiles, else Lua's message ("res/lua/main.lua:3: '=' expected near 'x'";
// `chunkName` "@res/lua/main.lua" names the file).
std::string SyntaxError(std::string_view source, const std::string& chunkName);

} // namespace kelp::lua
