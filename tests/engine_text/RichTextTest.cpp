/*
 * Checks how marked-up UTF-8 text turns into a list of characters, each with its own colour, size
 * and style. The parser removes the tags it recognises, applies them to the characters that follow
 * and leaves the rest as visible text. The tests compare first the visible text, then the nesting
 * of styles, then decoding and source offsets. The last test covers the colour parser by itself,
 * for hex forms and names.
 */
#include <gtest/gtest.h>

#include "engine/text/HtmlColor.h"
#include "engine/text/RichText.h"

using namespace kelp;

namespace {

// Base colour with distinct channels, so inherited values are easy to tell from a tag's. Its full
// alpha leaves the alpha of colour tags unchanged.
constexpr Color32 kBase{10, 20, 30, 255};

// Flattens the characters to ASCII, with '?' for anything else, so that a tag left in the text
// shows up in the comparison.
std::string visible(const std::vector<StyledChar>& chars) {
    std::string s;
    for (const StyledChar& c : chars) s += static_cast<char>(c.code < 128 ? c.code : '?');
    return s;
}

} // namespace

TEST(RichText, TagsAreConsumedAndMalformedOnesShownAsText) {
    // A recognised tag disappears even if it is never closed or closes nothing. An opening tag
    // with a bad value stays visible, yet its closing tag is still consumed, as with "notacolor".
    // Unknown names, capitals and a space before the bracket make the whole tag plain text.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain", "plain"},
        {"<b>bold</b>", "bold"},
        {"<i>x</i><b>y</b>", "xy"},
        {"<color=red>r</color>", "r"},
        {"<color=#00ff00>g</color>", "g"},
        {"<color=#00ff0080>g</color>", "g"},
        {"<color=\"blue\">b</color>", "b"},
        {"<size=20>s</size>", "s"},
        {"<b>unclosed", "unclosed"},
        {"stray</b>close", "strayclose"},
        {"<color=notacolor>x</color>", "<color=notacolor>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=abc>x</size>", "<size=abc>x"},
        {"<size=12345>x", "<size=12345>x"},
        {"<u>x</u>", "<u>x</u>"},
        {"<B>x</B>", "<B>x</B>"},
        {"a < b > c", "a < b > c"},
        {"<b", "<b"},
        {"<>", "<>"},
        {"<b >x", "<b >x"},
    };
    // Shared by the cases on purpose: Parse has to replace the previous contents, or the text of
    // earlier cases would pile up.
    std::vector<StyledChar> out;
    for (const Case& c : cases) {
        RichText::Parse(c.text, true, kBase, 14, FontStyle::Normal, out);
        EXPECT_EQ(visible(out), c.shown) << c.text;
    }
    RichText::Parse("<b>x</b>", false, kBase, 14, FontStyle::Normal, out);
    EXPECT_EQ(visible(out), "<b>x</b>") << "rich text off";
}

TEST(RichText, StylesNestAndRestore) {
    std::vector<StyledChar> out;
    // A closing tag returns to the enclosing value, not to the base: c is blue with alpha 0x80 =
    // 128, d is red again, and e is back at the base colour.
    RichText::Parse("a<color=red>b<color=#0000ff80>c</color>d</color>e", true, kBase, 14, FontStyle::Normal, out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].color, kBase);
    EXPECT_EQ(out[1].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(out[2].color, (Color32{0, 0, 255, 128}));
    EXPECT_EQ(out[3].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(out[4].color, kBase);

    RichText::Parse("<size=30>a<size=8>b</size>c</size>d", true, kBase, 14, FontStyle::Normal, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].size, 30);
    EXPECT_EQ(out[1].size, 8);
    EXPECT_EQ(out[2].size, 30);
    EXPECT_EQ(out[3].size, 14);

    // Bold and italic combine instead of replacing each other, so b inside both tags has both.
    RichText::Parse("<b>a<i>b</i></b><i>c</i>d", true, kBase, 14, FontStyle::Normal, out);
    EXPECT_EQ(out[0].style, FontStyle::Bold);
    EXPECT_EQ(out[1].style, FontStyle::BoldAndItalic);
    EXPECT_EQ(out[2].style, FontStyle::Italic);
    EXPECT_EQ(out[3].style, FontStyle::Normal);
    // The settings' style is the base.
    RichText::Parse("<i>a</i>b", true, kBase, 14, FontStyle::Bold, out);
    EXPECT_EQ(out[0].style, FontStyle::BoldAndItalic);
    EXPECT_EQ(out[1].style, FontStyle::Bold);

    // A colour tag's alpha is multiplied by the base alpha.
    RichText::Parse("<color=white>a", true, {0, 0, 0, 128}, 14, FontStyle::Normal, out);
    // The tag replaces the base's red, green and blue but not its alpha: 255 * 128 / 255 = 128.
    EXPECT_EQ(out[0].color, (Color32{255, 255, 255, 128}));
}

TEST(RichText, DecodesUtf8AndKeepsSourceOffsets) {
    std::vector<StyledChar> out;
    // The literal is split because a b straight after \xff would be read as another hex digit. It
    // ends with the first two bytes of a three-byte character.
    RichText::Parse("a<b>中</b>\xff" "b\xe4\xb8", true, kBase, 14, FontStyle::Normal, out);
    ASSERT_EQ(out.size(), 6u); // a cut sequence gives one replacement per byte
    EXPECT_EQ(out[0].code, U'a');
    EXPECT_EQ(out[1].code, U'中');
    // Offsets count bytes of the source, tags included: one for the letter and three for the tag
    // put this character at 4.
    EXPECT_EQ(out[1].sourceIndex, 4);
    EXPECT_EQ(out[2].code, 0xFFFDu) << "invalid byte";
    EXPECT_EQ(out[3].code, U'b');
    EXPECT_EQ(out[4].code, 0xFFFDu) << "cut sequence";
    EXPECT_EQ(out[5].code, 0xFFFDu);
    // Two bytes that spell a slash in overlong form, then a surrogate encoded in three bytes.
    // Neither is valid UTF-8, so no decoded character may come through.
    RichText::Parse("\xc0\xaf\xed\xa0\x80", false, kBase, 14, FontStyle::Normal, out);
    for (const StyledChar& c : out) EXPECT_EQ(c.code, 0xFFFDu) << "overlong and surrogate forms";
}

// Short hex forms double each digit, so the 8 in #f008 is 0x88 = 136. Names ignore case and must
// match in full, so "reddish" is not red.
TEST(HtmlColor, ParsesHexFormsAndNames) {
    struct Case {
        const char* text;
        bool ok;
        Color32 color;
    } cases[] = {
        {"#f00", true, {255, 0, 0, 255}},       {"#f008", true, {255, 0, 0, 136}},
        {"#102030", true, {16, 32, 48, 255}},   {"#10203040", true, {16, 32, 48, 64}},
        {"red", true, {255, 0, 0, 255}},        {"Grey", true, {128, 128, 128, 255}},
        {"gray", true, {128, 128, 128, 255}},   {"orange", true, {255, 165, 0, 255}},
        {"#12", false, {}},                     {"#12345g", false, {}},
        {"", false, {}},                        {"reddish", false, {}},
    };
    for (const Case& c : cases) {
        // Starts from a recognisable value to show that a failed parse leaves the output
        // untouched, so a caller can preset a default.
        Color32 out{1, 2, 3, 4};
        EXPECT_EQ(ParseHtmlColor(c.text, out), c.ok) << c.text;
        const Color32 expected = c.ok ? c.color : Color32{1, 2, 3, 4};
        EXPECT_EQ(out, expected) << c.text;
    }
}
