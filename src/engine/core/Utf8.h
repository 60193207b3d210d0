// Utf8: UTF-8 decoding and encoding, one character at a time or a whole text. Every byte string
// decodes: a byte that does not start a valid character decodes as U+FFFD and is skipped alone.
#pragma once

#include <string>
#include <string_view>

namespace kelp {

// What a surrogate code point in its three-byte form decodes as.
enum class Utf8Surrogates { Replace, Keep };

// Decodes the character at `pos` (< text.size()) and advances `pos` past it. A bad lead byte,
// a missing continuation byte, an overlong form or a value above U+10FFFF gives U+FFFD and
// advances one byte; so does a surrogate unless `surrogates` is Keep.
char32_t DecodeUtf8(std::string_view text, size_t& pos, Utf8Surrogates surrogates = Utf8Surrogates::Replace);
// Appends `c`; a surrogate is written in its three-byte form, a value above U+10FFFF as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// The characters of a whole text, decoded as DecodeUtf8 does.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view chars);

} // namespace kelp
