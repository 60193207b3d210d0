// KeyCode: the keys the shell and the input field read, with their names in input timelines.
#pragma once

#include <string_view>

namespace kelp {

enum class KeyCode {
    None,
    Escape,     // also the Android back key
    Return,
    KeypadEnter,
    Backspace,
    Delete,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    LeftShift,
    LeftControl,
    Space,
};

// "Escape", "Return", ...; KeyCodeFromName also takes "Back" for Escape and "Enter" for Return.
const char* KeyCodeName(KeyCode key) noexcept;
bool KeyCodeFromName(std::string_view name, KeyCode& out) noexcept;

} // namespace kelp
