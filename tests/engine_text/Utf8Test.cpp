/*
 * Converts between UTF-8, code points and UTF-16, with well-formed text, broken bytes and lone
 * surrogates. Decoding never fails outright: a bad byte becomes U+FFFD and reading goes on with
 * the next one. The surrogate mode decides whether an encoded surrogate counts as bad, and the
 * UTF-16 round trip needs it to be kept.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf16.h"
#include "engine/core/Utf8.h"

using namespace kelp;

TEST(Utf8, DecodesEachCharacterOrOneReplacementPerBadByte) {
    struct Case {
        // Some literals are split before a or b because a hex escape takes in every hex digit that
        // follows it, so the letter would otherwise become part of the escape.
        const char* text;
        std::u32string replaced; // Utf8Surrogates::Replace
        // The two results differ only in the last row, where three bytes give either three
        // replacements or the single value 0xD800.
        std::u32string kept;     // Utf8Surrogates::Keep
    } cases[] = {
        {"a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80", U"a\u00e9\u4e2d\U0001F600", U"a\u00e9\u4e2d\U0001F600"},
        {"\xff" "b", U"\uFFFDb", U"\uFFFDb"},                                  // bad lead byte
        {"\xe4\xb8", U"\uFFFD\uFFFD", U"\uFFFD\uFFFD"},                        // cut at the end
        {"\xe4" "a", U"\uFFFDa", U"\uFFFDa"},                                  // missing continuation
        {"\xc0\xaf", U"\uFFFD\uFFFD", U"\uFFFD\uFFFD"},                        // overlong
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD", std::u32string(1, char32_t{0xD800})},    // surrogate
    };
    for (const Case& c : cases) {
        const std::string_view text = c.text;
        EXPECT_EQ(DecodeUtf8(text), c.replaced) << text;
        std::u32string kept;
        // The decoder moves pos itself, and it must advance on bad input too or this loop would
        // not end.
        for (size_t pos = 0; pos < text.size();) kept.push_back(DecodeUtf8(text, pos, Utf8Surrogates::Keep));
        EXPECT_EQ(kept, c.kept) << text;
    }
}

TEST(Utf8, EncodesEveryLengthAndRoundTrips) {
    EXPECT_EQ(EncodeUtf8(U"a\u00e9\u4e2d\U0001F600"), "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80");
    std::string out;
    // The bits of 0xD800 split into 1101, 100000 and 000000, which gives ED A0 80.
    AppendUtf8(out, 0xD800);
    EXPECT_EQ(out, "\xed\xa0\x80") << "a surrogate keeps its three-byte form";
    out.clear();
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xef\xbf\xbd") << "beyond Unicode becomes U+FFFD";
    // These are the values on both sides of each change in length: 0x7F takes one byte and 0x80
    // two, 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four. Zero is a normal character
    // that takes one byte.
    for (char32_t c : {char32_t{0}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800}, char32_t{0xFFFF},
                       char32_t{0x10000}, char32_t{0x10FFFF}}) {
        out.clear();
        AppendUtf8(out, c);
        size_t pos = 0;
        EXPECT_EQ(DecodeUtf8(out, pos), c);
        // The whole encoding must be consumed, so a correct value read from too few bytes would
        // still fail.
        EXPECT_EQ(pos, out.size());
    }
}

TEST(Utf16, CountsUnitsAndKeepsLoneSurrogatesThroughARoundTrip) {
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits are 0x3D and its lower ten 0x200, giving
    // the pair D83D DE00.
    EXPECT_EQ(Utf16::FromUtf8("a\U0001F600\xff"), (std::u16string{u'a', 0xD83D, 0xDE00, 0xFFFD}));
    // A low surrogate comes first and a high one last, with a letter between, so no two units form
    // a valid pair.
    const std::u16string lone{0xDC00, u'x', 0xD800};
    EXPECT_EQ(Utf16::ToUtf8(lone), "\xed\xb0\x80x\xed\xa0\x80");
    EXPECT_EQ(Utf16::FromUtf8(Utf16::ToUtf8(lone)), lone);
}
