// LuaHelperTouch: the script function that listens for rapid taps on the touch feedback
// singleton (MouseClick). Stateless; scripts see it in the LuaHelper table. Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"

class LuaHelperTouch {
public:
    // MouseClick::SetLinkerClickListener on the singleton.
    static void SetLinkerClickListener(float time, int32_t clickNum, kelp::Callback<> call);
};
