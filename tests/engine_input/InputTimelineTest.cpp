/*
 * Tests scripted input: JSON is parsed into an InputTimeline, which is added to Input as a source
 * and then produces its events frame by frame. Its frames count from 0 at the first frame run
 * after it was added, so each case can start afresh in the same test. Results are read through
 * Input's ordinary polling functions, except for screenshot and expect steps, which the caller
 * collects with TakeSteps. Further tests cover the exact messages for refused JSON, loading from a
 * file, and targets that don't exist when their frame comes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/input/InputTimeline.h"

using namespace kelp;

namespace {

class TimelineTest : public InputTest {
protected:
    // A parse failure is recorded without stopping the test, and null is returned with no source
    // added. On success the timeline is shared between Input and the caller, who can go on to ask
    // whether it has finished.
    std::shared_ptr<InputTimeline> load(const std::string& json) {
        std::string error;
        auto t = InputTimeline::Parse(json, error);
        EXPECT_TRUE(t) << error;
        if (t) Input::AddSource(t);
        return t;
    }
    // Phase of finger 0 in each of the next n frames ("-" without such a touch).
    std::string phases(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            // The five phases start with different letters, so one letter each is enough: B, M, S,
            // E and C. A string such as "BSSE-" is then a whole history, one character a frame.
            char c = '-';
            for (auto& t : Input::touches())
                if (t.fingerId == 0) c = TouchPhaseName(t.phase)[0];
            out += c;
        }
        return out;
    }
};

} // namespace

TEST_F(TimelineTest, ActionsBecomeTouchPhasesByFrame) {
    struct Case { const char* json; const char* phases; };
    // A tap on frame 1 leaves frame 0 empty, begins on 1 and ends on 2. A press of 3 frames begins
    // on 0, stays for 1 and 2 and ends on 3. A drag of 2 frames begins on 0, moves on 1 and 2 and
    // ends on 3. Explicit touch events may leave gaps: nothing is given for frame 1 of the last
    // case, so the finger is Stationary there.
    const Case cases[] = {
        {R"([{"frame": 1, "type": "tap", "at": [5, 5]}])", "-BE--"},
        {R"([{"frame": 0, "type": "press", "at": [5, 5], "frames": 3}])", "BSSE-"},
        {R"([{"frame": 0, "type": "drag", "from": [0, 0], "by": [30, 0], "frames": 2}])", "BMME--"},
        {R"({"events": [{"frame": 0, "type": "touch", "phase": "Began", "at": [1, 1]},
                        {"frame": 2, "type": "touch", "phase": "Moved", "at": [2, 1]},
                        {"frame": 3, "type": "touch", "phase": "Stationary"},
                        {"frame": 4, "type": "touch", "phase": "Canceled"}]})", "BSMSC-"},
    };
    for (const Case& c : cases) {
        auto t = load(c.json);
        // The expected string also sets how many frames are run. Each one ends in "-", so no touch
        // is left over for the next case.
        EXPECT_EQ(phases(static_cast<int>(std::string(c.phases).size())), c.phases) << c.json;
        EXPECT_TRUE(t && t->finished());
    }
}

TEST_F(TimelineTest, DragMovesEvenlyAndEndsAtItsGoal) {
    // 100 pixels over 4 frames are 25 a frame: 100 at the start, then 125, 150, 175 and 200. The
    // sixth frame ends the touch at 200 without moving it further. These values are exact as
    // floats, so the list can be compared directly.
    load(R"([{"frame": 0, "type": "drag", "from": [100, 100], "to": [100, 200], "frames": 4, "finger": 0}])");
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        ys.push_back(Input::GetTouch(0).position.y);
    }
    EXPECT_EQ(ys, (std::vector<float>{100, 125, 150, 175, 200, 200}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// Both fingers land in one frame, move every frame and lift in one frame.
TEST_F(TimelineTest, TwoFingerStepsMoveBothFingersTogether) {
    struct Case {
        const char* json;
        // A pinch puts its fingers left and right of the centre, each half the distance away. At x
        // = 640 a distance of 100 gives 590 and 690, and 300 gives 490 and 790. In drag2 both
        // fingers shift by the same (40, -80), so (100, 100) ends at (140, 20) and (300, 200) at
        // (340, 120).
        Vector2 start0, start1, end0, end1;
    };
    const Case cases[] = {
        {R"([{"frame": 0, "type": "pinch", "at": [640, 360], "startDistance": 100, "endDistance": 300, "frames": 4}])",
         {590, 360}, {690, 360}, {490, 360}, {790, 360}},
        {R"([{"frame": 0, "type": "pinch", "at": [640, 360], "startDistance": 300, "endDistance": 100, "frames": 4, "finger": 2}])",
         {490, 360}, {790, 360}, {590, 360}, {690, 360}},
        {R"([{"frame": 0, "type": "drag2", "from": [[100, 100], [300, 200]], "by": [40, -80], "frames": 4}])",
         {100, 100}, {300, 200}, {140, 20}, {340, 120}},
    };
    for (const Case& c : cases) {
        auto t = load(c.json);
        std::string phases;
        std::vector<Touch> first, last;
        // Seven frames cover one to begin, four to move, one to end and one with no touch left.
        for (int i = 0; i < 7; ++i) {
            frames(1);
            const auto& touches = Input::touches();
            // Handled before the size check below, which would otherwise fail on the frame after
            // both fingers lift.
            if (touches.empty()) {
                phases += '-';
                continue;
            }
            // Stops the test before touches[1] is used if only one finger is down.
            ASSERT_EQ(touches.size(), 2u) << c.json << " frame " << i;
            EXPECT_EQ(touches[0].phase, touches[1].phase) << c.json << " frame " << i;
            phases += TouchPhaseName(touches[0].phase)[0];
            // Both assignments copy the list. The reference itself shows Input's current touches,
            // which change with the next frame. The final copy is made on the Ended frame, so the
            // end points are checked there.
            if (first.empty()) first = touches;
            last = touches;
        }
        EXPECT_EQ(phases, "BMMMME-") << c.json;
        ASSERT_EQ(first.size(), 2u);
        // The second finger takes the id after the first, so "finger": 2 gives the ids 2 and 3.
        EXPECT_EQ(first[1].fingerId, first[0].fingerId + 1) << c.json;
        EXPECT_EQ(first[0].position, c.start0) << c.json;
        EXPECT_EQ(first[1].position, c.start1) << c.json;
        EXPECT_EQ(last[0].position, c.end0) << c.json;
        EXPECT_EQ(last[1].position, c.end1) << c.json;
        EXPECT_TRUE(t && t->finished());
    }
}

TEST_F(TimelineTest, KeysTextAndScroll) {
    // Backspace with 2 frames goes down on frame 0, is held on 1 and comes up on 2. Back has no
    // "frames" and lasts one: down on 1, up on 2. It arrives as KeyCode::Escape.
    load(R"([{"frame": 0, "type": "key", "key": "Backspace", "frames": 2},
             {"frame": 1, "type": "text", "text": "ok"},
             {"frame": 1, "type": "key", "key": "Back"},
             {"frame": 2, "type": "scroll", "at": [10, 20], "delta": [0, -3]}])");
    frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "ok");
    frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -3));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
}

TEST_F(TimelineTest, LetterAndDigitKeysByName) {
    struct Case { const char* name; KeyCode key; };
    // Letters are accepted in either case, and digits both as "Alpha7" and as a bare "0".
    for (Case c : {Case{"A", KeyCode::A}, Case{"z", KeyCode::Z}, Case{"Alpha7", KeyCode::Alpha7}, Case{"0", KeyCode::Alpha0}}) {
        // Reset for every name, so a lookup that leaves it untouched can't pass with the previous
        // key.
        KeyCode key = KeyCode::None;
        EXPECT_TRUE(KeyCodeFromName(c.name, key)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
    }
    // The way back gives one fixed spelling for each key, a capital letter or the Alpha form.
    EXPECT_STREQ(KeyCodeName(KeyCode::Q), "Q");
    EXPECT_STREQ(KeyCodeName(KeyCode::Alpha9), "Alpha9");
    load(R"([{"frame": 0, "type": "key", "key": "M"}])");
    frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::M));
}

TEST_F(TimelineTest, ScreenshotAndExpectStepsComeDueOnTheirFrame) {
    auto t = load(R"([{"frame": 1, "type": "screenshot", "file": "a.png"},
                      {"frame": 1, "type": "expect", "object": "Root/Title", "text": "Hi", "active": false},
                      {"frame": 2, "type": "expect", "log": "ready"}])");
    frames(1);
    // Only frame 0 has run, and both first steps are due on frame 1.
    EXPECT_TRUE(t->TakeSteps().empty());
    frames(1);
    // Both steps of frame 1 arrive together, in the order they were written. They carry no input,
    // so the caller has to fetch and carry them out.
    auto steps = t->TakeSteps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].type, InputTimeline::Type::Screenshot);
    EXPECT_EQ(steps[0].text, "a.png");
    EXPECT_EQ(steps[1].object, "Root/Title");
    // A separate flag tells that the step gave a text to compare.
    EXPECT_TRUE(steps[1].hasText);
    // The value is held as a number, so the JSON false arrives as 0.
    EXPECT_EQ(steps[1].active, 0);
    frames(1);
    // Only the step of frame 2 comes back: taking the steps removes them, so none is handed out
    // twice.
    steps = t->TakeSteps();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].log, "ready");
    EXPECT_TRUE(t->finished());
}

TEST_F(TimelineTest, BadTimelinesAreRefusedWithTheEventNamed) {
    // The message is a std::string because the unknown-key case builds its text from
    // KeyCodeNames(), which keeps it right when keys are added.
    struct Case { const char* json; std::string error; };
    // Messages are compared in full, so a change of wording has to be made here too. Events are
    // counted from 0, so the bad "swipe" in second place is event 1. JSON positions count from 1:
    // in the 1e400 case the number starts at column 12. A number too large for a double is refused
    // during parsing and doesn't become infinity. A wrong kind of "at", such as 5, is told apart
    // from an array of the wrong length, such as [1].
    const Case cases[] = {
        {"[", "input timeline: not valid JSON: line 1, column 2: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {R"([{"frame": 1e400}])", "input timeline: not valid JSON: line 1, column 12: number overflow parsing '1e400'"},
        {"[\n {\"frame\": -2e999}]", "input timeline: not valid JSON: line 2, column 12: number overflow parsing '-2e999'"},
        {R"({"taps": []})", "input timeline: expected an array of events or an object with \"events\""},
        {R"([{"type": "tap", "at": [1, 1]}])", "input timeline: event 0 needs \"frame\""},
        {R"([{"frame": -1, "type": "tap", "at": [1, 1]}])", "input timeline: event 0 \"frame\" must be a whole number of at least 0"},
        {R"([{"frame": 0, "type": "tap", "at": [1, 1]}, {"frame": 1, "type": "swipe"}])", "input timeline: event 1 unknown type \"swipe\" (known types: tap, press, drag, touch, key, text, scroll, pinch, drag2, screenshot, expect)"},
        {R"([{"frame": 0, "type": "tap"}])", "input timeline: event 0 needs \"at\""},
        {R"([{"frame": 0, "type": "tap", "at": [1]}])", "input timeline: event 0 \"at\" must be [x, y]"},
        {R"([{"frame": 0, "type": "tap", "at": 5}])", "input timeline: event 0 \"at\" must be an object path or [x, y]"},
        {R"([{"frame": 0, "type": "press", "at": [1, 1]}])", "input timeline: event 0 needs \"frames\""},
        {R"([{"frame": 0, "type": "drag", "from": [1, 1]}])", "input timeline: event 0 needs either \"to\" or \"by\""},
        {R"([{"frame": 0, "type": "drag", "from": [1, 1], "by": [1, 1], "frames": 0}])", "input timeline: event 0 \"frames\" must be a whole number of at least 1"},
        {R"([{"frame": 0, "type": "touch", "phase": "Hover", "at": [1, 1]}])", "input timeline: event 0 needs \"phase\" (Began, Moved, Stationary, Ended, Canceled)"},
        {R"([{"frame": 0, "type": "touch", "phase": "Began"}])", "input timeline: event 0 needs \"at\""},
        {R"([{"frame": 0, "type": "key", "key": "F13"}])", "input timeline: event 0 unknown key \"F13\" (known keys: " + kelp::KeyCodeNames() + ")"},
        {R"([{"frame": 0, "type": "text", "text": 3}])", "input timeline: event 0 needs \"text\""},
        {R"([{"frame": 0, "type": "scroll", "at": [1, 1]}])", "input timeline: event 0 needs \"delta\""},
        {R"([{"frame": 0, "type": "tap", "at": [1, 1], "finger": 1.5}])", "input timeline: event 0 \"finger\" must be a whole number of at least 0"},
        {R"([{"frame": 0, "type": "screenshot"}])", "input timeline: event 0 needs \"file\" (a non-empty string)"},
        {R"([{"frame": 0, "type": "expect"}])", "input timeline: event 0 needs \"text\" or \"active\" (with \"object\"), or \"log\""},
        {R"([{"frame": 0, "type": "expect", "text": "Hi"}])", "input timeline: event 0 needs \"object\" (a non-empty string)"},
        {R"([{"frame": 0, "type": "expect", "object": "A", "active": 1}])", "input timeline: event 0 \"active\" must be true or false"},
        {R"([{"frame": 0, "type": "pinch", "at": [1, 1], "endDistance": 5}])", "input timeline: event 0 needs \"startDistance\", a distance in pixels from 0 to 1000000"},
        {R"([{"frame": 0, "type": "pinch", "at": [1, 1], "startDistance": 5, "endDistance": -1}])", "input timeline: event 0 needs \"endDistance\", a distance in pixels from 0 to 1000000"},
        {R"([{"frame": 0, "type": "pinch", "startDistance": 5, "endDistance": 1}])", "input timeline: event 0 needs \"at\""},
        {R"([{"frame": 0, "type": "drag2", "from": [[1, 1]], "by": [1, 1]}])", "input timeline: event 0 needs \"from\", the two fingers' start points"},
        {R"([{"frame": 0, "type": "drag2", "from": [[1, 1], [2]], "by": [1, 1]}])", "input timeline: event 0 \"from\" must be [x, y]"},
        {R"([{"frame": 0, "type": "drag2", "from": [[1, 1], [2, 2]]}])", "input timeline: event 0 needs \"by\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputTimeline::Parse(c.json, error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST_F(TimelineTest, LoadFileNamesTheFile) {
    auto dir = std::filesystem::temp_directory_path() / ("kelp_timeline_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "input.json").string();
    std::string error;
    // The file has not been written yet, which gives the failure to read.
    EXPECT_FALSE(InputTimeline::LoadFile(path, error));
    EXPECT_EQ(error, "input timeline " + path + ": cannot be read");
    // The unnamed stream is destroyed at the end of the statement, so the file is complete and
    // closed before it is loaded.
    std::ofstream(path) << R"([{"frame": 2, "type": "tap", "at": [1, 2]}, {"frame": 0, "type": "key", "key": "Return"}])";
    auto t = InputTimeline::LoadFile(path, error);
    ASSERT_TRUE(t);
    // Sorted by frame.
    EXPECT_EQ(t->actions().front().type, InputTimeline::Type::Key);
    // Opening the stream again empties the file first, so none of the earlier events remain.
    std::ofstream(path) << R"([{"frame": 2, "type": "tap"}])";
    EXPECT_FALSE(InputTimeline::LoadFile(path, error));
    EXPECT_EQ(error, "input timeline " + path + ": event 0 needs \"at\"");
    std::filesystem::remove_all(dir);
}

TEST_F(TimelineTest, MissingTargetIsLoggedOnItsFrameAndSkipped) {
    std::vector<std::string> lines;
    // The callback holds a reference to lines, so it has to be removed before the vector goes out
    // of scope.
    int id = Log::AddThreadedCallback([&](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
    // A string in place of coordinates is an object path. It is looked up when its frame comes and
    // not while parsing, so this timeline loads although neither object exists.
    auto t = load(R"([{"frame": 2, "type": "tap", "at": "UIRoot/Default/Login/StartButton"},
                      {"frame": 3, "type": "drag", "from": [1, 1], "to": "Nowhere", "frames": 2}])");
    // Runs frames 0 and 1, before either event is due.
    frames(2);
    EXPECT_TRUE(lines.empty());
    // Runs frames 2, 3 and 4. The drag is dropped as a whole: its start point is valid, but no
    // touch begins, and its later frames log nothing more.
    frames(3);
    Log::RemoveThreadedCallback(id);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Input timeline: frame 2: no active object at \"UIRoot/Default/Login/StartButton\"",
                         "Input timeline: frame 3: no active object at \"Nowhere\""}));
    EXPECT_EQ(Input::touchCount(), 0);
    // Skipped events count as done, so a missing object can't keep the timeline from finishing.
    EXPECT_TRUE(t->finished());
}
