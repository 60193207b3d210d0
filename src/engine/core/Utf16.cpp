/*
 * Converts through code points, one at a time. The returning overloads wrap the buffer ones, and
 * surrogates without a partner pass through both ways.
 */
#include "engine/core/Utf16.h"

#include "engine/core/Utf8.h"

namespace kelp {

std::u16string Utf16::FromUtf8(std::string_view s) {
    std::u16string out;
    FromUtf8(s, out);
    return out;
}

void Utf16::FromUtf8(std::string_view s, std::u16string& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        char32_t cp = DecodeUtf8(s, i, Utf8Surrogates::Keep);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
}

std::string Utf16::ToUtf8(std::u16string_view s) {
    std::string out;
    // Three bytes a unit is the most needed: a surrogate pair takes four for two units.
    out.reserve(s.size() * 3);
    ToUtf8(s, out);
    return out;
}

void Utf16::ToUtf8(std::u16string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        // The bound on i + 1 comes first, so a high surrogate at the end is written alone.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u);
        }
    }
}

} // namespace kelp
