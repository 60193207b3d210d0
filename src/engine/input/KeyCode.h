// KeyCode: the keys the shell and the input field read, with their names in input timelines.
#pragma once

#include <string>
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
    // Letters and the digits of the main row.
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};

// "Escape", "Return", "A", "Alpha0"...; KeyCodeFromName also takes "Back" for Escape, "Enter"
// for Return, lower-case letters and "0".."9" for the digits.
const char* KeyCodeName(KeyCode key) noexcept;
bool KeyCodeFromName(std::string_view name, KeyCode& out) noexcept;
// Every name KeyCodeFromName takes except None, comma-separated (for error messages).
std::string KeyCodeNames();

} // namespace kelp
