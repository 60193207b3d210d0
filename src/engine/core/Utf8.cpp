/*
 * Converts between UTF-8 bytes and code points; the whole-text functions loop over the
 * single-character ones. Decoding moves the position by at least one byte on every path, which is
 * what ends the loops.
 */
#include "engine/core/Utf8.h"

namespace kelp {

char32_t DecodeUtf8(std::string_view s, size_t& pos, Utf8Surrogates surrogates) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    // The leading bits give the length: 0xE2 >> 4 is 14, so three bytes. A stray continuation byte
    // such as 0x82 gives 0.
    const int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (len == 1) return ++pos, b0;
    if (len == 0 || pos + len > s.size()) return ++pos, 0xFFFD;
    // Keeps the payload bits of the lead byte: for E2 82 AC the mask is 0x0F, leaving 2, and the
    // loop builds 0x20AC.
    char32_t c = b0 & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return ++pos, 0xFFFD;
        c = (c << 6) | (b & 0x3F);
    }
    // Smallest value allowed for each length. C0 AF decodes to 0x2F, below 0x80, and is rejected
    // as overlong.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (c < kMin[len] || c > 0x10FFFF || (surrogate && surrogates == Utf8Surrogates::Replace)) return ++pos, 0xFFFD;
    pos += len;
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
    // For U+20AC extra is 2, so the lead is E0 | 2 = E2, followed by 82 and AC.
    out += static_cast<char>(kLead[extra] | (c >> (6 * extra)));
    for (int k = extra - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) out.push_back(DecodeUtf8(text, pos));
    return out;
}

std::string EncodeUtf8(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) AppendUtf8(out, c);
    return out;
}

} // namespace kelp
