/*
 * Drives buttons, toggles, sliders, input fields and scroll views with scripted input and checks
 * the values, colours, text, positions and callbacks that result. Controls are built under the
 * canvas, given a frame to start, then fed JSON timelines whose targets are scene paths or screen
 * pixels. Checks normally follow a play() call; where a press must be observed while it is held,
 * the test adds the timeline as an input source and steps the frames itself. Focus, caret,
 * selection and scroll offset carry over from one play() to the next within a test, so the order
 * of steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/UIFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/host/Application.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"

using namespace kelp;

namespace {

class ControlsTest : public UIEventTest {
protected:
    // Puts the control on an object that already carries an image, which gives it a Graphic to
    // tint and an area to hit. Without a parent it goes directly under the canvas, so its path in
    // a timeline is "Canvas/" plus the name.
    template <class T>
    T* control(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        auto q = image(name, parent ? parent : canvasObject->transform(), center, size);
        return q->AddComponent<T>();
    }
};

} // namespace

TEST_F(ControlsTest, ButtonClicksThroughItsLabelAndTintsWhilePressed) {
    auto* button = control<Button>("Button", {0, 0}, {200, 80});
    // The label is a plain image with no control of its own, so a press that lands on it has to be
    // handled by the button above it in the hierarchy.
    image("Label", button->transform(), {0, 0}, {100, 40});
    int clicks = 0;
    button->onClick().AddListener({1, [&] { ++clicks; }});
    frames(1);
    Graphic* g = button->targetGraphic();
    ASSERT_EQ(g, button->GetComponent<Graphic>());
    std::string error;
    auto timeline = InputTimeline::Parse(R"([{"frame": 0, "type": "press", "at": "Canvas/Button/Label", "frames": 3}])", error);
    // Added by hand instead of through play(), so that the checks can run while the press is still
    // held.
    Input::AddSource(timeline);
    // Two of the three held frames: late enough for the tint to be applied, early enough that the
    // release has not happened.
    frames(2);
    EXPECT_EQ(g->color(), button->colors().pressedColor);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    frames(3);
    EXPECT_EQ(clicks, 1);
    // Selected after the click (the finger has left it).
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    button->setInteractable(false);
    // The disabled colour is there at once, with no frame run in between. The tap that follows
    // must leave the click count at 1.
    EXPECT_EQ(g->color(), button->colors().disabledColor);
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Button"}])");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The three centres are at x -200, 0 and 200, so the 100-wide toggles do not overlap.
        auto* t = control<Toggle>("T" + std::to_string(i), {-200.f + 200.f * i, 0}, {100, 100});
        auto check = image("Check", t->transform(), {0, 0}, {50, 50});
        // The check mark is the part whose enabled flag follows the toggle's value; the toggle's
        // own image stays visible as its background.
        t->setGraphic(check->GetComponent<Graphic>());
        t->setGroup(group);
        // The index is captured by value because the loop variable is gone by the time a callback
        // runs; the list outlives the callbacks and is shared by reference.
        t->onValueChanged().AddListener({static_cast<uintptr_t>(i + 1), [&changes, i](bool on) {
                                             changes.push_back("T" + std::to_string(i) + (on ? " on" : " off"));
                                         }});
        toggles.push_back(t);
    }
    frames(1);
    // Nothing was on: the group turned the first on when it started.
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic()->enabled());
    EXPECT_FALSE(toggles[1]->graphic()->enabled());
    // Drops whatever was reported while starting up, so the comparison below sees the tap alone.
    changes.clear();
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/T1"}])");
    // The order is part of the check: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"T0 off", "T1 on"}));
    // Tapping the one that is on cannot switch it off.
    changes.clear();
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/T1"}])");
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(toggles[1]->isOn());
    // With switching off allowed, the same tap that was ignored before now works, and the group
    // may be left with none on.
    group->setAllowSwitchOff(true);
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/T1"}])");
    EXPECT_EQ(changes, (std::vector<std::string>{"T1 off"}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsPressesAndDrags) {
    auto* slider = control<Slider>("Slider", {0, 0}, {400, 40});
    auto area = rect("Fill Area", slider->transform(), {0, 0}, {400, 40});
    auto fill = image("Fill", area->transform(), {0, 0}, {0, 0});
    // With the lower anchor at zero, the slider sizes the fill by moving its upper anchor: a
    // quarter of the range gives anchorMax.x 0.25.
    fill->rectTransform()->setAnchorMin({0, 0});
    auto handleArea = rect("Handle Area", slider->transform(), {0, 0}, {400, 40});
    auto handle = image("Handle", handleArea->transform(), {0, 0}, {20, 40});
    slider->setFillRect(fill->rectTransform());
    slider->setHandleRect(handle->rectTransform());
    slider->setMinValue(0);
    slider->setMaxValue(10);
    std::vector<float> values;
    // Added after the range is set, so the recorded values start with what happens from the first
    // frame on.
    slider->onValueChanged().AddListener({1, [&](float v) { values.push_back(v); }});
    frames(1);
    // The slider spans x 440..840. A press at 540 jumps to a quarter.
    play(R"([{"frame": 0, "type": "tap", "at": [540, 360]}])");
    // (540 - 440) / 400 is 0.25, and a quarter of the range 0..10 is 2.5.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMin().x, 0.25f);
    // Grabbing the handle 5 pixels right of its centre and dragging 100 pixels: +2.5.
    play(R"([{"frame": 0, "type": "drag", "from": [545, 360], "by": [100, 0], "frames": 4}])");
    // The grab offset has to be kept. If the handle's centre jumped to the pointer, the drag would
    // end at pixel 645 and give 205 / 400 * 10 = 5.125.
    EXPECT_FLOAT_EQ(slider->value(), 5.f);
    // Past the end clamps; whole numbers round.
    slider->setWholeNumbers(true);
    // The handle's centre is now at 440 + 0.5 * 400 = 640, so this drag starts exactly on it.
    play(R"([{"frame": 0, "type": "drag", "from": [640, 360], "to": [2000, 360], "frames": 2}])");
    EXPECT_FLOAT_EQ(slider->value(), 10.f);
    slider->setDirection(Slider::Direction::RightToLeft);
    play(R"([{"frame": 0, "type": "tap", "at": [560, 360]}])");
    // Pixel 560 is 0.3 of the way from the left, hence 0.7 from the right, which gives 7. The fill
    // now grows from the right edge, so its lower anchor moves to 0.3.
    EXPECT_FLOAT_EQ(slider->value(), 7.f);
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMin().x, 0.3f);
    // The first value heard is that of the first tap, so starting the slider raised no callback.
    EXPECT_EQ(values.front(), 2.5f);
}

TEST_F(ControlsTest, InputFieldTypingByContentType) {
    auto* field = control<InputField>("Field", {0, 0}, {300, 60});
    auto* label = rect("Label", field->transform(), {0, 0}, {300, 60})->AddComponent<Text>();
    auto* placeholder = rect("Placeholder", field->transform(), {0, 0}, {300, 60})->AddComponent<Text>();
    field->setTextComponent(label);
    field->setPlaceholder(placeholder);
    std::vector<std::string> changes, ends;
    field->onValueChanged().AddListener({1, [&](const std::string& t) { changes.push_back(t); }});
    field->onEndEdit().AddListener({1, [&](const std::string& t) { ends.push_back(t); }});
    frames(1);
    EXPECT_TRUE(placeholder->enabled());

    // The text comes a few frames after the tap, once the field has focus. LeftArrow puts the
    // caret before ">", Backspace removes the "b", and "!" goes in at the same place.
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Field"},
             {"frame": 3, "type": "text", "text": "héllo <b>"},
             {"frame": 4, "type": "key", "key": "LeftArrow"},
             {"frame": 6, "type": "key", "key": "Backspace"},
             {"frame": 8, "type": "text", "text": "!"},
             {"frame": 10, "type": "key", "key": "Return"}])");
    EXPECT_EQ(field->text(), "héllo <!>");
    EXPECT_EQ(label->text(), "héllo <!>");
    EXPECT_FALSE(placeholder->enabled());
    // Moving the caret changes no text and reports nothing; the three edits report one change
    // apiece.
    EXPECT_EQ(changes, (std::vector<std::string>{"héllo <b>", "héllo <>", "héllo <!>"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"héllo <!>"}));
    EXPECT_FALSE(field->isFocused());

    // One row of the table below: what is typed, the text the field should hold and the text its
    // label should show. A limit of 0 means no limit, as the five characters of "-1234" show.
    struct Case { InputField::ContentType type; int limit; const char* typed; const char* text; const char* shown; };
    // Integers keep a leading minus and digits. Decimals also keep the first point and drop the
    // second. The password row types a control character, written as a JSON escape that the
    // timeline parser decodes; it is dropped, and the label shows one star per character kept.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, 0, "-12a-3.4", "-1234", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "1.2.3x-", "1.23", "1.23"},
        {InputField::ContentType::Password, 0, "pw1\\u0001", "pw1", "***"},
        {InputField::ContentType::Standard, 4, "abcdef", "abcd", "abcd"},
    };
    for (const Case& c : cases) {
        // Empties the field first, without a callback, so text from the previous case cannot mix
        // with this one.
        field->SetTextWithoutNotify("");
        field->setContentType(c.type);
        field->setCharacterLimit(c.limit);
        std::string typed = c.typed;
        // The typed string is spliced into the JSON as it stands, so a new case must be valid
        // inside a JSON string: quotes and backslashes need escaping.
        play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Field"}, {"frame": 3, "type": "text", "text": ")" + typed +
             R"("}, {"frame": 4, "type": "key", "key": "Return"}])");
        EXPECT_EQ(field->text(), c.text) << c.typed;
        EXPECT_EQ(label->text(), c.shown) << c.typed;
    }
    // Set from code: validated and capped too.
    field->setContentType(InputField::ContentType::IntegerNumber);
    field->setCharacterLimit(3);
    field->setText("98x765");
    // The "x" is dropped before the limit is counted. Cutting to three characters first would
    // leave "98x" and then "98".
    EXPECT_EQ(field->text(), "987");
}

TEST_F(ControlsTest, InputFieldSelectsCopiesCutsAndPastes) {
    auto* field = control<InputField>("Field", {0, 0}, {300, 60});
    // No text component is attached in this test: selection, caret and clipboard work on the
    // field's own text.
    field->SetTextWithoutNotify("hello world");
    frames(1);
    // Shift with the arrow keys selects; typing replaces the selection.
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Field"},
             {"frame": 3, "type": "key", "key": "LeftShift", "frames": 4},
             {"frame": 4, "type": "key", "key": "LeftArrow"},
             {"frame": 5, "type": "key", "key": "LeftArrow"}])");
    // The tap left the caret at the end of the text, so two steps left select the last two
    // characters. Shift is held for frames 3 to 6, which covers both arrow keys.
    EXPECT_EQ(field->selectedText(), "ld");
    play(R"([{"frame": 0, "type": "key", "key": "LeftControl", "frames": 3},
             {"frame": 1, "type": "key", "key": "C"}])");
    EXPECT_EQ(Application::clipboard(), "ld");
    // No new tap is needed, because the field kept its focus and its selection after the copy.
    play(R"([{"frame": 0, "type": "text", "text": "LD"}])");
    EXPECT_EQ(field->text(), "hello worLD");
    EXPECT_EQ(field->selectedText(), "");
    // Select all and cut, paste twice, then Backspace removes a selection of one.
    play(R"([{"frame": 0, "type": "key", "key": "LeftControl", "frames": 6},
             {"frame": 1, "type": "key", "key": "A"},
             {"frame": 2, "type": "key", "key": "X"},
             {"frame": 3, "type": "key", "key": "V"},
             {"frame": 4, "type": "key", "key": "V"}])");
    EXPECT_EQ(Application::clipboard(), "hello worLD");
    // The second paste goes in behind the first, since pasting leaves the caret after the inserted
    // text.
    EXPECT_EQ(field->text(), "hello worLDhello worLD");
    // Shift is held for frames 1 to 3 and is up again by Backspace at frame 5, which then deletes
    // the selected "h" and leaves the caret at 0.
    play(R"([{"frame": 0, "type": "key", "key": "Home"},
             {"frame": 1, "type": "key", "key": "LeftShift", "frames": 3},
             {"frame": 2, "type": "key", "key": "RightArrow"},
             {"frame": 5, "type": "key", "key": "Backspace"}])");
    EXPECT_EQ(field->text(), "ello worLDhello worLD");
    EXPECT_EQ(field->caretPosition(), 0);
    // A password field copies nothing; a pasted text is validated and capped like typing.
    Application::setClipboard("12ab345");
    field->setContentType(InputField::ContentType::IntegerNumber);
    field->setCharacterLimit(4);
    field->SetTextWithoutNotify("");
    play(R"([{"frame": 0, "type": "key", "key": "LeftControl", "frames": 2}, {"frame": 1, "type": "key", "key": "V"}])");
    // The letters go first, leaving "12345", and the limit of 4 then cuts that to "1234".
    EXPECT_EQ(field->text(), "1234");
    field->setContentType(InputField::ContentType::Password);
    play(R"([{"frame": 0, "type": "key", "key": "LeftControl", "frames": 3},
             {"frame": 1, "type": "key", "key": "A"}, {"frame": 2, "type": "key", "key": "C"}])");
    // The clipboard still holds the text set before the paste, so the copy from the password field
    // did not replace it.
    EXPECT_EQ(Application::clipboard(), "12ab345");
}

TEST_F(ControlsTest, InputFieldDrawsABlinkingCaretAndItsSelectionFromTheTextLayout) {
    auto* field = control<InputField>("Field", {0, 0}, {300, 60});
    auto* label = rect("Label", field->transform(), {0, 0}, {300, 60})->AddComponent<Text>();
    field->setTextComponent(label);
    frames(1);
    EXPECT_FALSE(field->caret()) << "made when editing starts";
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Field"}, {"frame": 3, "type": "text", "text": "hello"}])");
    ASSERT_TRUE(field->caret());
    // The text generator reports positions in pixels while the caret's mesh is in canvas units, so
    // the layout values are scaled before they are compared.
    const float unit = 1.f / label->pixelsPerUnit();
    const auto& chars = label->cachedTextGenerator().characters();
    ASSERT_EQ(chars.size(), 5u);
    // Right edge of the last character, the "o": its left edge plus its width. The caret should
    // stand there after typing.
    const float end = (chars[4].cursorPos.x + chars[4].charWidth) * unit;
    int on = 0, off = 0;
    // Long enough to catch both halves of the blink. In the hidden half the caret's mesh is empty,
    // so those frames are counted and the geometry checks skipped.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const auto& v = field->caret()->mesh().vertices();
        if (v.empty()) {
            ++off;
            continue;
        }
        ++on;
        ASSERT_EQ(v.size(), 4u);
        // Vertices 0 and 2 are opposite corners, so the smaller x is the left edge whichever way
        // the quad is wound.
        EXPECT_NEAR(std::min(v[0].position.x, v[2].position.x), end, 0.01f);
        // The label is 60 high and centred on its origin, so the caret must stay between -30 and
        // 30.
        for (const auto& corner : v) EXPECT_TRUE(corner.position.y >= -30 && corner.position.y <= 30) << corner.position.y;
        EXPECT_GT(std::abs(v[0].position.y - v[2].position.y), 10) << "as tall as the line";
    }
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0) << "it blinks";
    // A selection of the last two characters is one box from the caret to the anchor, always shown.
    play(R"([{"frame": 0, "type": "key", "key": "LeftShift", "frames": 5},
             {"frame": 1, "type": "key", "key": "LeftArrow"}, {"frame": 3, "type": "key", "key": "LeftArrow"}])");
    EXPECT_EQ(field->selectedText(), "lo");
    for (int i = 0; i < 30; ++i) {
        frames(1);
        const auto& v = field->caret()->mesh().vertices();
        // Checked in all 30 frames: an empty mesh in one of them would mean that the selection
        // blinks like the caret.
        ASSERT_EQ(v.size(), 4u);
        float left = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
        float right = std::max({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
        // The box starts at the left edge of character 3, the second "l". The layout read earlier
        // still applies, since selecting did not change the text.
        EXPECT_NEAR(left, chars[3].cursorPos.x * unit, 0.01f);
        EXPECT_NEAR(right, end, 0.01f);
    }
    play(R"([{"frame": 0, "type": "key", "key": "Return"}])");
    // The caret object is kept and merely disabled, so the pointer is still there to ask.
    EXPECT_FALSE(field->caret()->enabled()) << "hidden when editing ends";
}

TEST_F(ControlsTest, InputFieldEscapeRestoresAndPressingElsewhereEndsEditing) {
    auto* field = control<InputField>("Field", {0, 0}, {300, 60});
    // Centred 200 above the field, whose half height is 30, so a tap here cannot touch the field.
    image("Elsewhere", canvasObject->transform(), {0, 200}, {100, 100});
    field->SetTextWithoutNotify("keep");
    std::vector<std::string> ends;
    field->onEndEdit().AddListener({1, [&](const std::string& t) { ends.push_back(t); }});
    frames(1);
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Field"},
             {"frame": 3, "type": "text", "text": "XY"},
             {"frame": 4, "type": "key", "key": "Escape"}])");
    EXPECT_EQ(field->text(), "keep");
    // The end callback comes after the text is restored, so it receives "keep" and not "keepXY".
    EXPECT_EQ(ends, (std::vector<std::string>{"keep"}));
    play(R"([{"frame": 0, "type": "tap", "at": "Canvas/Field"},
             {"frame": 3, "type": "text", "text": "!"},
             {"frame": 4, "type": "tap", "at": "Canvas/Elsewhere"}])");
    // Pressing another object ends editing but keeps what was typed, unlike Escape.
    EXPECT_EQ(ends, (std::vector<std::string>{"keep", "keep!"}));
    EXPECT_FALSE(field->isFocused());
}

namespace {

// A 300x300 viewport at the screen centre (490..790 x 210..510) with content 300x1000 anchored at
// its top; a button sits at the top of the content (centre 640, 410).
class ScrollTest : public ControlsTest {
protected:
    // The base set-up has to run first, because the view is created under the canvas object it
    // provides.
    void SetUp() override {
        ControlsTest::SetUp();
        auto view = image("View", canvasObject->transform(), {0, 0}, {300, 300});
        scroll = view->AddComponent<ScrollView>();
        auto c = rect("Content", view->transform(), {0, 0}, {300, 1000});
        content = c->rectTransform();
        // Anchors and pivot along the top edge make anchoredPosition.y the distance scrolled: 0 at
        // the top, 1000 - 300 = 700 at the bottom. The tests below rely on this. With horizontal
        // stretch, a width delta of 0 means as wide as the view.
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 1000});
        scroll->setContent(content);
        scroll->setHorizontal(false);
        button = control<Button>("Item", {0, -100}, {200, 100}, content);
        // Re-anchored to the top of the content, so its y of -100 counts down from there: 510 -
        // 100 gives the screen y of 410.
        button->quarl()->rectTransform()->setAnchorMin({0.5f, 1});
        button->quarl()->rectTransform()->setAnchorMax({0.5f, 1});
        button->onClick().AddListener({1, [this] { ++clicks; }});
        scroll->onValueChanged().AddListener({1, [this](Vector2 p) { positions.push_back(p.y); }});
        frames(1);
    }
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // Vertical normalized positions in the order in which they were reported.
    std::vector<float> positions;
};

} // namespace

TEST_F(ScrollTest, DragOnAnItemScrollsWithoutClicking) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    // A tap clicks.
    play(R"([{"frame": 0, "type": "tap", "at": [640, 410]}])");
    EXPECT_EQ(clicks, 1);
    // Without inertia the content stays where the drag left it, so the offset can be compared
    // exactly.
    scroll->setInertia(false);
    play(R"([{"frame": 0, "type": "drag", "from": "Canvas/View/Content/Item", "by": [30, 200], "frames": 10}])");
    // The drag starts on the button, yet the count stays at 1: once the press turns into a scroll
    // it no longer clicks.
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.f);   // horizontal is off
    // 200 of the 700 hidden units are scrolled, so the position is 1 - 0.286, about 0.714. The
    // callback must have reported the same.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.f / 700.f, 1e-5);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 1 - 200.f / 700.f, 1e-5);
}

TEST_F(ScrollTest, ElasticEdgePullsBackClampedNeverPasses) {
    // Dragging down at the top pulls the content past its edge, less than the pointer moved.
    std::string error;
    auto timeline = InputTimeline::Parse(R"([{"frame": 0, "type": "press", "at": [640, 300], "frames": 12},
                                            {"frame": 1, "type": "touch", "phase": "Moved", "at": [640, 200]}])", error);
    // The press is held for 12 frames, so after 6 the content can be measured while it is still
    // being pulled.
    Input::AddSource(timeline);
    frames(6);
    float stretched = content->anchoredPosition().y;
    // The pointer moved 100 down. The content has to follow by more than 10 but by less than the
    // full 100.
    EXPECT_LT(stretched, -10.f);
    EXPECT_GT(stretched, -100.f);
    // Covers the rest of the press, the release and the way back to the edge. The velocity must
    // end at exactly zero, not merely close to it.
    frames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    Input::RemoveSource(timeline.get());

    scroll->setMovementType(ScrollView::MovementType::Clamped);
    // The same pull of 100 down that stretched the elastic view must now leave the content at its
    // top.
    play(R"([{"frame": 0, "type": "drag", "from": [640, 300], "by": [0, -100], "frames": 5}])");
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-3);
    play(R"([{"frame": 0, "type": "drag", "from": [640, 300], "by": [0, 2000], "frames": 5}])", 60);
    // The pointer moves 2000 up, but the content stops at its last valid offset of 700.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700.f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
}

TEST_F(ScrollTest, InertiaCarriesOnAndDecays) {
    play(R"([{"frame": 0, "type": "drag", "from": [640, 300], "by": [0, 200], "frames": 5}])", 0);
    // Read while the content is still moving. The drag covered about 200 of 700, which leaves
    // plenty of room to coast before the bottom edge.
    float released = content->anchoredPosition().y;
    float speed = scroll->velocity().y;
    EXPECT_GT(speed, 100.f);
    frames(10);
    EXPECT_GT(content->anchoredPosition().y, released);
    EXPECT_LT(scroll->velocity().y, speed);
    scroll->StopMovement();
    float stopped = content->anchoredPosition().y;
    frames(5);
    // After StopMovement the offset must not change at all, even though inertia is still switched
    // on.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, stopped);
}

TEST_F(ScrollTest, NormalizedPositionAndWheel) {
    scroll->setVerticalNormalizedPosition(0);
    // Normalized 1 is the top and 0 the bottom, so 0 means all 700 hidden units are scrolled and
    // 0.5 means 350.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700.f);
    scroll->setNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 350.f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.5f);
    // Short content counts as filling the view: nothing is hidden.
    content->setSizeDelta({0, 100});
    content->setAnchoredPosition({0, 0});
    // Content of 100 in a view of 300 leaves no hidden height to divide by. The position then
    // reads 0, where long content at the same offset reads 1.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    content->setSizeDelta({0, 1000});
    scroll->setScrollSensitivity(20);
    scroll->setMovementType(ScrollView::MovementType::Clamped);
    play(R"([{"frame": 0, "type": "scroll", "at": [640, 360], "delta": [0, -3]}])");
    // Three wheel steps down at a sensitivity of 20 move the content by 60.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 60.f);
    play(R"([{"frame": 0, "type": "scroll", "at": [640, 360], "delta": [0, 10]}])");
    // Ten steps up would be 200, more than the 60 available, so clamping stops the content at the
    // top.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.f);
}
