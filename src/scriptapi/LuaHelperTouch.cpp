/*
 * Hands a rapid-tap listener to the MouseClick singleton, moving the callback along.
 */
#include "scriptapi/LuaHelperTouch.h"

#include "input/MouseClick.h"

void LuaHelperTouch::SetLinkerClickListener(float time, int32_t clickNum, kelp::Callback<> call) {
    MouseClick::instance()->SetLinkerClickListener(time, clickNum, std::move(call));
}
