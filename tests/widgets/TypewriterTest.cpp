// The typewriter of TextEx under the frame loop with a fixed clock: what is shown when, progress,
// completion, line pauses, markup kept whole, and one run per element.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "engine/core/Time.h"
#include "widgets/TextEx.h"

using Framework::TextEx;

namespace {

// Expected and recorded events are compared as whole vectors, so order and count matter as well as
// the values.
struct Event {
    double t;
    std::string kind, text;
    float progress;
    // Times come from a clock that advances in steps and progress is a float such as 1/3, so both
    // are compared within 1e-6 rather than exactly.
    bool operator==(const Event& o) const {
        return std::fabs(t - o.t) < 1e-6 && kind == o.kind && text == o.text && std::fabs(progress - o.progress) < 1e-6;
    }
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of Event.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << "{" << e.t << " " << e.kind << " '" << e.text << "' " << e.progress << "}";
}

class TypewriterTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // One frame is 0.01 s, so a character due after 0.2 s appears on the 20th frame and the
        // expected times are exact multiples of the step.
        kelp::Time::setFixedStepMode(0.01);
        text = kelp::Quarl::CreateUI("Text")->AddComponent<TextEx>();
        text->setUseEx(true);
        text->onTypeWriterChange().AddListener({1, [this](float p, std::string s) { record("change", s, p); }});
        // Completion passes no progress value; 1 is filled in so that both kinds of event fit one
        // struct.
        text->onTypeWriterComplete().AddListener({2, [this](std::string s) { record("complete", s, 1); }});
    }
    void record(const char* kind, const std::string& s, float p) { events.push_back({kelp::Time::time() - start, kind, s, p}); }
    // Starts a run and plays frames until it completes (or `maxFrames` pass).
    void run(const std::string& value, int maxFrames = 2000) {
        // Taken before the text is set, because an empty text completes inside that call and its
        // event must read time 0.
        start = kelp::Time::time();
        text->setTypewriterText(value);
        // Frames are played singly to stop right at completion. A "complete" left over from an
        // earlier run would end the loop before its first frame, so a test that runs twice clears
        // events in between.
        for (int i = 0; i < maxFrames && (events.empty() || events.back().kind != "complete"); ++i) frames(1);
    }

    TextEx* text = nullptr;
    std::vector<Event> events;
    double start = 0;
};

} // namespace

TEST_F(TypewriterTest, EmptyTextCompletesAtOnce) {
    text->setText("old");
    run("");
    EXPECT_EQ(events, (std::vector<Event>{{0, "complete", "", 1}}));
    EXPECT_EQ(text->text(), "");
}

TEST_F(TypewriterTest, ThreePlainCharacters) {
    run("abc");
    // Progress is characters shown over the total, and the last character and the completion fall
    // on the same frame.
    EXPECT_EQ(events, (std::vector<Event>{{0.2, "change", "a", 1.f / 3}, {0.4, "change", "ab", 2.f / 3},
                                          {0.6, "change", "abc", 1}, {0.6, "complete", "abc", 1}}));
}

TEST_F(TypewriterTest, EmptyAtStart) {
    text->setText("old");
    text->setTypewriterText("abc");
    EXPECT_EQ(text->text(), "");
    EXPECT_TRUE(text->typewriterRunning());
}

TEST_F(TypewriterTest, LineBreakPausesBeforeTheNextCharacter) {
    text->setWriteLineIntervalTime(0.5f);
    run("ab/ncd");
    // "/n" in the input is one line break and counts as one of five steps, hence 0.2 progress
    // each. After the break at 0.6 the 0.5 line pause and the usual 0.2 interval add up, giving
    // 1.3 for "c".
    EXPECT_EQ(events, (std::vector<Event>{{0.2, "change", "a", 0.2f}, {0.4, "change", "ab", 0.4f},
                                          {0.6, "change", "ab\n", 0.6f}, {1.3, "change", "ab\nc", 0.8f},
                                          {1.5, "change", "ab\ncd", 1}, {1.5, "complete", "ab\ncd", 1}}));
}

TEST_F(TypewriterTest, TrailingLineBreakPausesBeforeCompletion) {
    run("a/n");
    // Unlike a text ending in a plain character, progress reaches 1 at 0.4 but completion follows
    // 0.2 later.
    EXPECT_EQ(events, (std::vector<Event>{{0.2, "change", "a", 0.5f}, {0.4, "change", "a\n", 1}, {0.6, "complete", "a\n", 1}}));
}

struct MarkupCase {
    const char* text;
    // The text of each change in order; the last entry is also the text expected at completion.
    std::vector<std::string> shown;
};

TEST_F(TypewriterTest, MarkupStaysWhole) {
    // Every partial text has its tags closed. An element without content takes no step and arrives
    // with the next character, braces are typed as plain characters, and a code point of several
    // bytes is never split.
    const MarkupCase cases[] = {
        {"<color=red>abc</color>", {"<color=red>a</color>", "<color=red>ab</color>", "<color=red>abc</color>"}},
        {"<img name=\"a\"></img>x", {"<img name=\"a\"></img>x"}},
        {"<b>a</b><b>b</b>", {"<b>a</b>", "<b>a</b><b>b</b>"}},
        {"<u>a</u> <u>bc</u>", {"<u>a</u> <u>b</u>", "<u>a</u> <u>bc</u>"}},
        {"<size=20>ab</size>c", {"<size=20>a</size>", "<size=20>ab</size>", "<size=20>ab</size>c"}},
        {"{x}<u>y</u>", {"{", "{x", "{x}", "{x}<u>y</u>"}},
        {"x\U0001F600y", {"x", "x\U0001F600", "x\U0001F600y"}},
        {"中<url href=\"t\">文字</url>", {"中", "中<url href=\"t\">文</url>", "中<url href=\"t\">文字</url>"}},
    };
    text->setWriteIntervalTime(0.05f);
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the previous case's completion would stop run() at once.
        events.clear();
        run(c.text);
        std::vector<std::string> shown;
        for (const Event& e : events)
            if (e.kind == "change") shown.push_back(e.text);
        EXPECT_EQ(shown, c.shown);
        // Fatal on purpose, since back() on an empty vector is undefined.
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, "complete");
        EXPECT_EQ(events.back().text, c.shown.back());
    }
}

TEST_F(TypewriterTest, ShownTextIsParsedIntoMarks) {
    text->setWriteIntervalTime(0.05f);
    run("<u>ab</u>");
    ASSERT_EQ(text->markList().size(), 1u);
    EXPECT_EQ(text->text(), "ab");
    // The index counts displayed characters, not markup: 2 is the end of "ab", whereas in the
    // tagged source "b" ends at 5.
    EXPECT_EQ(text->markList()[0]->endIndex(), 2);
}

TEST_F(TypewriterTest, ASecondRunReplacesTheFirst) {
    text->setTypewriterText("first");
    // At 0.3 s the first run is between its characters due at 0.2 and 0.4, so it is replaced
    // midway.
    frames(30);
    events.clear();
    run("xy");
    EXPECT_EQ(events, (std::vector<Event>{{0.2, "change", "x", 0.5f}, {0.4, "change", "xy", 1}, {0.4, "complete", "xy", 1}}));
    // Two more seconds would let any remaining step of the first run show up as a fourth event.
    frames(200);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TypewriterTest, StopLeavesTheTextAndReportsNoCompletion) {
    start = kelp::Time::time();
    text->setTypewriterText("abcd");
    // 0.45 s lies between the second character at 0.4 and the third at 0.6, so "ab" is showing
    // when the run stops.
    frames(45);
    text->StopTypewriter();
    frames(200);
    EXPECT_EQ(text->text(), "ab");
    EXPECT_FALSE(text->typewriterRunning());
    for (const Event& e : events) EXPECT_NE(e.kind, "complete");
}
