// Utf16: UTF-8 text seen as UTF-16 code units, for the script helpers that count and cut text
// the way the game's scripts expect (Length, Substring).
#pragma once

#include <string>
#include <string_view>

class Utf16 {
public:
    // Bad UTF-8 bytes become U+FFFD; lone surrogates in their three-byte form are kept.
    static std::u16string FromUtf8(std::string_view text);
    // A surrogate without its partner is written in its three-byte form.
    static std::string ToUtf8(std::u16string_view units);
};
