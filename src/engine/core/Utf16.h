// Utf16: UTF-8 text seen as UTF-16 code units, for helpers that count and cut text in those
// units (the script helpers Length and Substring, the scrambling of script texts).
#pragma once

#include <string>
#include <string_view>

namespace kelp {

class Utf16 {
public:
    // Bad UTF-8 bytes become U+FFFD; lone surrogates in their three-byte form are kept.
    static std::u16string FromUtf8(std::string_view text);
    // A surrogate without its partner is written in its three-byte form.
    static std::string ToUtf8(std::u16string_view units);
    // The same into an existing buffer (replacing its content, keeping its capacity).
    static void FromUtf8(std::string_view text, std::u16string& out);
    static void ToUtf8(std::u16string_view units, std::string& out);
};

} // namespace kelp
