// Markup parsing of TextEx: the displayed text and the marks, with the graphic's rich text on and
// off, in UTF-16 indices (CJK and characters outside the BMP), and the pools behind them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Quarl.h"
#include "widgets/TextEx.h"

using Framework::Mark;
using Framework::TextEx;
using MarkType = Mark::MarkType;

namespace {

// The range is half open: "ab" in "xaby" is 1 to 3. Strings left out of an initialiser are
// nullopt, which demands that the mark carries no such attribute.
struct ExpectedMark {
    MarkType type;
    int start, end;
    std::optional<std::string> colorString, href, imgName;
    // Zero is also what a mark that is not an image must report, so cases without images leave it
    // out.
    int imgSize = 0;
};

// The name becomes part of the test's name, so two cases must still differ after their punctuation
// and spaces have turned into underscores.
struct Case {
    const char* name;
    bool rich;
    std::string text;
    std::string shown;
    std::vector<ExpectedMark> marks;
};

// No canvas or frame is needed here, since parsing happens inside setText and its results can be
// read straight away. The font size of 30 is the imgSize expected of image marks.
TextEx* makeText(bool rich, bool ex = true) {
    auto q = kelp::Quarl::CreateUI("Text");
    auto* t = q->AddComponent<TextEx>();
    t->setFontSize(30);
    t->setSupportRichText(rich);
    t->setUseEx(ex);
    return t;
}

// Defined ahead of the table because objects at namespace scope in one source file are initialised
// in order of definition, and the table copies this one.
const std::optional<std::string> none;

// With rich text on, indices skip tags and white space: "A B c d" counts as "ABcd", so "c d" is 2
// to 4, and the b after a line break is at 1, not 2. Surrogate pairs count double: after one emoji
// the mark starts at 2, and an emoji plus "a" ends it at 5. In the nested case the mark closes at
// the first closing tag, so the inner opening tag stays as text and "a<u>b" gives 0 to 5. Markup
// that does not fit the expected form is shown unchanged.
const Case kCases[] = {
    {"underline", false, "x<u>ab</u>y", "xaby", {{MarkType::U, 1, 3}}},
    {"spaces do not count with rich text", true, "A B <u>c d</u>", "A B c d", {{MarkType::U, 2, 4}}},
    {"rich tags do not count", true, "<color=red>ab</color><b><u>c</u></b>", "<color=red>ab</color><b>c</b>", {{MarkType::U, 2, 3}}},
    {"link with colour and target", false, "<url color=#ff0000 href=\"a\">b</url>", "b",
     {{MarkType::Url, 0, 1, "#ff0000", "a", none}}},
    {"spaces leave the target with rich text", true, "<url color=#ff0000 href=\"a b\">b</url>", "b",
     {{MarkType::Url, 0, 1, "#ff0000", "ab", none}}},
    {"attributes in the other order", false, "<url href=\"a\" color=#ff0000>b</url>", "<url href=\"a\" color=#ff0000>b</url>", {}},
    {"link without target", false, "<url>go</url>", "go", {{MarkType::Url, 0, 2}}},
    {"url is not taken for u", false, "<url>a</url><u>b</u>", "ab", {{MarkType::Url, 0, 1}, {MarkType::U, 1, 2}}},
    {"image with rich text", true, "<img name=\"a\"></img>", "<size=16>\u2167</size>", {{MarkType::Img, 0, 1, none, none, "a", 30}}},
    {"image without rich text", false, "<img name=\"a\"></img>", "\u2167", {{MarkType::Img, 0, 1, none, none, "a", 30}}},
    {"image with one character", false, "<img name=\"a\">c</img>", "\u2167", {{MarkType::Img, 0, 1, none, none, "a", 30}}},
    {"image with two characters", false, "<img name=\"a\">bc</img>", "<img name=\"a\">bc</img>", {}},
    {"image without name", false, "<img></img>", "<img></img>", {}},
    {"first closing tag ends the mark", false, "<u>a<u>b</u>c</u>", "a<u>bc</u>", {{MarkType::U, 0, 5}}},
    {"unclosed", false, "<u>a", "<u>a", {}},
    {"underline colour", false, "<u color=#00ff00>g</u>", "g", {{MarkType::U, 0, 1, "#00ff00", none, none}}},
    {"white space before attributes", false, "<u \t color=#abc >g</u>", "g", {{MarkType::U, 0, 1, "#abc", none, none}}},
    {"unicode white space", false, "<u\u3000>g</u>", "g", {{MarkType::U, 0, 1}}},
    {"cjk", false, "中文<u>字</u>", "中文字", {{MarkType::U, 2, 3}}},
    {"outside the bmp counts two units", false, "\U0001F600<u>\U0001F601a</u>b", "\U0001F600\U0001F601ab", {{MarkType::U, 2, 5}}},
    {"cjk with rich text", true, "你 好 <url href=\"x\">世界</url>", "你 好 世界", {{MarkType::Url, 2, 4, none, "x", none}}},
    {"slash n is a line break", false, "a/n<u>b</u>", "a\nb", {{MarkType::U, 2, 3}}},
    {"slash n with rich text", true, "a/n<u>b</u>", "a\nb", {{MarkType::U, 1, 2}}},
};

} // namespace

class MarkupTest : public ::testing::TestWithParam<Case> {};

TEST_P(MarkupTest, DisplaysAndMarks) {
    const Case& c = GetParam();
    TextEx* t = makeText(c.rich);
    t->setText(c.text);
    EXPECT_EQ(t->text(), c.shown);
    // Fatal on purpose: with a different number of marks the loop would index past the end of the
    // list.
    ASSERT_EQ(t->markList().size(), c.marks.size());
    for (size_t i = 0; i < c.marks.size(); ++i) {
        const Mark& m = *t->markList()[i];
        const ExpectedMark& e = c.marks[i];
        // Adds the mark's position to a failure message, which the comparisons themselves do not
        // show.
        SCOPED_TRACE("mark " + std::to_string(i));
        EXPECT_EQ(m.markType, e.type);
        EXPECT_EQ(m.startIndex(), e.start);
        EXPECT_EQ(m.endIndex(), e.end);
        EXPECT_EQ(m.colorString, e.colorString);
        EXPECT_EQ(m.href, e.href);
        EXPECT_EQ(m.imgName, e.imgName);
        EXPECT_EQ(m.imgSize, e.imgSize);
    }
}

// Test names may hold only letters, digits and underscores, so "slash n is a line break" becomes
// "slash_n_is_a_line_break". The cast matters because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Cases, MarkupTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

// Turning "/n" into a line break does not depend on the extension; just the tags do, and they
// remain in the text as typed.
TEST(MarkupExtension, OffKeepsMarkupButBreaksLines) {
    TextEx* t = makeText(false, false);
    t->setText("a/nb<u>c</u>");
    EXPECT_EQ(t->text(), "a\nb<u>c</u>");
    EXPECT_TRUE(t->markList().empty());
}

TEST(MarkupExtension, ImageSizeFollowsTheElement) {
    TextEx* t = makeText(true);
    // Set before the text, because the size is written into the tag around the placeholder while
    // the text is parsed.
    t->setImgSize(24);
    t->setText("a<img name=\"s\"></img>");
    EXPECT_EQ(t->text(), "a<size=24>\u2167</size>");
}

TEST(MarkupPool, ReusedMarksCarryNothingStale) {
    TextEx* t = makeText(false);
    // Between them the two marks fill colour, href, image name and image size. The next text needs
    // two plain marks, which the pool can serve from these two, so a field that was not reset
    // would show up.
    t->setText("<url color=#f00 href=\"x\">a</url><img name=\"i\"></img>");
    ASSERT_EQ(t->markList().size(), 2u);
    t->setText("<u>b</u><u>c</u>");
    for (const Mark* m : t->markList()) {
        EXPECT_EQ(m->colorString, std::nullopt);
        EXPECT_EQ(m->href, std::nullopt);
        EXPECT_EQ(m->imgName, std::nullopt);
        EXPECT_EQ(m->imgSize, 0);
    }
}

TEST(MarkupPool, SettingTextAgainMakesNoMarksOrFormatRecords) {
    TextEx* t = makeText(true);
    t->SetLanguageId(0).AddFormatContent({std::string("x"), int64_t(3)});
    t->setText("a <u>b</u> <url href=\"c\">d</url> <img name=\"e\"></img>");
    // The counts are taken after one full round, when the pools have already grown to three marks
    // and two records. Both texts in the loop need three marks, so no later round may construct
    // another. The counters are static and include what other tests made, hence the comparison
    // with a starting value.
    const uint64_t marks = Mark::madeCount(), records = TextEx::formatDataMadeCount();
    for (int i = 0; i < 1000; ++i) {
        t->setText(i % 2 ? "a <u>b</u> <url href=\"c\">d</url> <img name=\"e\"></img>" : "<u>x</u><u>y</u><u>z</u>");
        // Setting the language id empties the record list first; without that, records would pile
        // up by two a round and new ones would have to be made.
        t->SetLanguageId(0).AddFormatContent({std::string("x"), int64_t(3)});
    }
    EXPECT_EQ(Mark::madeCount(), marks);
    EXPECT_EQ(TextEx::formatDataMadeCount(), records);
    EXPECT_EQ(t->markList().size(), 3u);
}

TEST(MarkupPool, FormatContentSkipsNull) {
    TextEx* t = makeText(false);
    // Of three values the empty one is dropped without leaving a gap, so the integer moves up to
    // index 1.
    t->SetLanguageId(5).AddFormatContent({std::string("x"), std::monostate{}, int64_t(3)});
    ASSERT_EQ(t->formatData().size(), 2u);
    EXPECT_EQ(t->formatData()[0]->data, FormatValue(std::string("x")));
    EXPECT_EQ(t->formatData()[1]->data, FormatValue(int64_t(3)));
    // A language id is appended to the same list as a record with no data, behind the two values.
    t->AddFormatLangId({7});
    EXPECT_EQ(t->formatData()[2]->languageId, 7);
    EXPECT_FALSE(t->formatData()[2]->data);
    // Starting another language id discards the records gathered so far.
    t->SetLanguageId(6);
    EXPECT_TRUE(t->formatData().empty());
}

TEST(MarkupLimits, ARunawayMatchCountsAsNoMatchWithOneWarning) {
    std::vector<std::string> warnings;
    // The callback writes to a local vector, so it has to be removed before that vector goes out
    // of scope.
    const int id = kelp::Log::AddThreadedCallback([&](const std::string& c, const std::string&, kelp::LogType t) {
        if (t == kelp::LogType::Warning) warnings.push_back(c);
    });
    // Unclosed openings make the greedy segment expression backtrack past its limit.
    std::u16string text;
    for (int i = 0; i < 3000; ++i) text += u"<u>";
    Framework::TypewriterList segments;
    std::u16string plain;
    Framework::Typewriter::Find(text, segments, plain);
    // The second call reuses the same list and must replace its content: one segment is expected
    // afterwards, and one warning for both calls together.
    Framework::Typewriter::Find(text, segments, plain);
    // Removed ahead of the assertions, since a failing ASSERT leaves the test at once and would
    // skip a later removal.
    kelp::Log::RemoveThreadedCallback(id);
    EXPECT_EQ(plain, text);
    ASSERT_EQ(segments.size(), 1u);
    // The whole input comes back as a single plain segment, so text that exceeds the limit is
    // still displayed, with its tags visible.
    EXPECT_EQ(segments[0]->format(), u"{0}");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("match limit"), std::string::npos) << warnings[0];
    // Segments are pooled and are handed back by the code that asked for them.
    Framework::Typewriter::GetToPool(segments);
}
