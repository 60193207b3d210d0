// LuaHelper: the one static class scripts call for what they cannot do themselves. Each group of
// functions is its own unit (LuaHelperApp, LuaHelperAssets, ...); C++ callers reach every
// function through LuaHelper::Name, scripts through the global LuaHelper table.
#pragma once

#include "scriptapi/LuaHelperApp.h"
#include "scriptapi/LuaHelperAssets.h"
#include "scriptapi/LuaHelperEffects.h"
#include "scriptapi/LuaHelperScene.h"
#include "scriptapi/LuaHelperWeb.h"
#include "scriptapi/LuaHelperWindows.h"

class LuaHelper : public LuaHelperApp, public LuaHelperWindows, public LuaHelperAssets, public LuaHelperWeb,
                  public LuaHelperScene, public LuaHelperEffects {
public:
    LuaHelper() = delete;
};
