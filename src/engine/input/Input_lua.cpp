// Script binding of Input (Engine.Input): key queries by key name, so scripts see the back key
// (Escape; a timeline's "Back") and the keyboard without a callback of their own.
#include "engine/input/Input_lua.h"

#include <stdexcept>

#include "engine/input/Input.h"

namespace kelp::lua {
namespace {

KeyCode keyNamed(const std::string& name) {
    KeyCode key = KeyCode::None;
    if (!KeyCodeFromName(name, key) || key == KeyCode::None)
        throw std::invalid_argument("unknown key '" + name + "' (known keys: " + KeyCodeNames() + ")");
    return key;
}

bool getKey(const std::string& name) { return Input::GetKey(keyNamed(name)); }
bool getKeyDown(const std::string& name) { return Input::GetKeyDown(keyNamed(name)); }
bool getKeyUp(const std::string& name) { return Input::GetKeyUp(keyNamed(name)); }

} // namespace

void BindInput(State& state) {
    StaticClass(state, "Engine.Input", "The frame's key state. Keys are named as in input timelines: \"Escape\" "
                                       "(also \"Back\", the Android back key), \"Return\", \"A\"..\"Z\", \"Alpha0\"..\"Alpha9\"...")
        .function<&getKey>("GetKey", "True while the key is held.")
        .function<&getKeyDown>("GetKeyDown", "True in the frame the key went down.")
        .function<&getKeyUp>("GetKeyUp", "True in the frame the key was released.")
        .staticProperty<&Input::anyKey>("anyKey", "True while any key is held.")
        .staticProperty<&Input::inputString>("inputString", "Text typed this frame (UTF-8).");
}

} // namespace kelp::lua
