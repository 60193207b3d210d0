// Sandbox: the standard libraries a game script may use. Scripts reach files only through the
// Script API, so the libraries that touch files, processes or the environment are left out:
// no io, no dofile/loadfile, no package.loadlib or C/file searchers, os keeps only its clock
// functions, debug keeps only traceback, and load takes text chunks only.
#pragma once

struct lua_State;

namespace kelp::lua {

void openSandboxedLibs(lua_State* L);

} // namespace kelp::lua
