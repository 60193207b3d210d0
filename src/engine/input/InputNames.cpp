/*
 * Converts touch phases and key codes to their text names and back. Phases and named keys go
 * through two small tables searched front to back, while letters and digits are computed from
 * their offset within KeyCode. The names handed out are string literals, so callers may keep the
 * pointers. The parsing functions write to `out` only on success.
 */
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <array>
#include <string>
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

// Order matters where a key has two names: nameOf stops at the first match, so Escape prints as
// "Escape" and Return as "Return", while "Back" and "Enter" are understood on input only.
constexpr std::array<std::pair<KeyCode, const char*>, 18> kNamedKeys{{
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

constexpr const char* kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                      "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr const char* kDigits[10] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                     "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};

// Letters and digits, which follow each other in KeyCode.
bool letterOrDigit(std::string_view name, KeyCode& out) noexcept {
    // Lower case is folded by subtracting 32, the ASCII gap: 'q' (113) becomes 'Q' (81), and the
    // second call then matches kLetters.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return letterOrDigit(std::string(1, char(name[0] - 32)), out);
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        out = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
        return true;
    }
    for (int i = 0; i < 26; ++i)
        if (name == kLetters[i]) {
            out = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
            return true;
        }
    for (int i = 0; i < 10; ++i)
        if (name == kDigits[i]) {
            out = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
            return true;
        }
    return false;
}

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
// The range checks come first because letters and digits are not in kNamedKeys: KeyCode::C lies 2
// after A and gives "C". A value outside both ranges and the table gives "?".
const char* KeyCodeName(KeyCode key) noexcept {
    int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z)) return kLetters[k - static_cast<int>(KeyCode::A)];
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9))
        return kDigits[k - static_cast<int>(KeyCode::Alpha0)];
    return nameOf(kNamedKeys, key);
}

// "None" is a table row, so it returns true with KeyCode::None; a caller that needs a real key has
// to test for that as well.
bool KeyCodeFromName(std::string_view name, KeyCode& out) noexcept {
    return valueOf(kNamedKeys, name, out) || letterOrDigit(name, out);
}

std::string KeyCodeNames() {
    std::string all;
    // The aliases "Back" and "Enter" are listed too, being rows of their own.
    for (auto& [v, n] : kNamedKeys)
        if (v != KeyCode::None) all += std::string(all.empty() ? "" : ", ") + n;
    return all + ", A..Z, Alpha0..Alpha9 (or 0..9)";
}

} // namespace kelp
