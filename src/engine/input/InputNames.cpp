#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <array>
#include <utility>

namespace kelp {
namespace {

constexpr std::array<std::pair<TouchPhase, const char*>, 5> kPhases{{
    {TouchPhase::Began, "Began"},
    {TouchPhase::Moved, "Moved"},
    {TouchPhase::Stationary, "Stationary"},
    {TouchPhase::Ended, "Ended"},
    {TouchPhase::Canceled, "Canceled"},
}};

constexpr std::array<std::pair<KeyCode, const char*>, 18> kKeys{{
    {KeyCode::None, "None"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Escape, "Back"},
    {KeyCode::Return, "Return"},
    {KeyCode::Return, "Enter"},
    {KeyCode::KeypadEnter, "KeypadEnter"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::Space, "Space"},
}};

template <class E, size_t N>
const char* nameOf(const std::array<std::pair<E, const char*>, N>& table, E value) noexcept {
    for (auto& [v, n] : table)
        if (v == value) return n;
    return "?";
}

template <class E, size_t N>
bool valueOf(const std::array<std::pair<E, const char*>, N>& table, std::string_view name, E& out) noexcept {
    for (auto& [v, n] : table)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

} // namespace

const char* TouchPhaseName(TouchPhase phase) noexcept { return nameOf(kPhases, phase); }
bool TouchPhaseFromName(std::string_view name, TouchPhase& out) noexcept { return valueOf(kPhases, name, out); }
const char* KeyCodeName(KeyCode key) noexcept { return nameOf(kKeys, key); }
bool KeyCodeFromName(std::string_view name, KeyCode& out) noexcept { return valueOf(kKeys, name, out); }

} // namespace kelp
