// InputTimeline: scripted input for headless runs, read from a JSON file (docs/input.md): taps,
// presses, drags, two-finger pinches and drags, raw touch phases, key presses and typed text by
// frame, and the steps the runner carries out after a frame (screenshots, expectations). Points are
// screen
// pixels (origin bottom-left, y up) or the path of a scene object, which stands for the centre
// of its rectangle on screen, looked up on the frame the action fires.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"

namespace kelp {

class InputTimeline : public InputSource {
public:
    // A point of an action: an object path, or a position when the path is empty.
    struct Point {
        std::string path;
        Vector2 position;
    };
    enum class Type { Tap, Press, Drag, Touch, Key, Text, Scroll, Pinch, Drag2, Screenshot, Expect };
    struct Action {
        int frame = 0;
        Type type = Type::Tap;
        int finger = 0;
        Point at;
        bool hasAt = false;
        Point to;
        bool hasTo = false;
        Point at2;            // drag2: the second finger's start
        float startDistance = 0, endDistance = 0;   // pinch: pixels between the fingers
        Vector2 by;
        int frames = 1;
        TouchPhase phase = TouchPhase::Began;
        KeyCode key = KeyCode::None;
        std::string text;  // text: typed; screenshot: file; expect: the object's text
        Vector2 delta;
        // expect: what must hold after the frame ran (each optional).
        std::string object;      // object path the text and active checks read
        bool hasText = false;
        int active = -1;         // 1 active, 0 inactive, -1 not checked
        std::string log;         // a log line containing this was seen
    };

    // Reads a timeline; none, with `error` naming the file and the faulty event, when the file
    // cannot be read or is not a valid timeline.
    static std::shared_ptr<InputTimeline> LoadFile(const std::string& path, std::string& error);
    static std::shared_ptr<InputTimeline> Parse(std::string_view json, std::string& error,
                                                std::string_view origin = "input timeline");

    // Plays the events of the current frame and moves to the next (frame 0 is the first poll).
    void Poll(std::vector<InputEvent>& out) override;

    int frame() const noexcept { return m_frame; }
    // True once every action has fired and all its events were played.
    bool finished() const noexcept { return m_next >= m_actions.size() && m_scheduled.empty(); }
    const std::vector<Action>& actions() const noexcept { return m_actions; }
    // Screenshot and expect steps that came due since the last call, in timeline order; the
    // runner carries them out once the frame has run.
    std::vector<Action> TakeSteps();
    // Expect steps that have not come due yet (a run that ends before them fails them).
    std::vector<Action> UnreachedExpectations() const;

private:
    explicit InputTimeline(std::vector<Action> actions) : m_actions(std::move(actions)) {}
    void fire(const Action& a, std::vector<InputEvent>& out);
    bool resolve(const Point& p, Vector2& out) const;
    void schedule(int frame, InputEvent e, std::vector<InputEvent>& out);
    // Down at `from` on the action's frame, one move a frame reaching `to` after `frames`
    // frames, up one frame later.
    void stroke(int finger, Vector2 from, Vector2 to, int frames, std::vector<InputEvent>& out);

    void warnIfMissed(const Point& p, Vector2 at) const;

    std::vector<Action> m_actions;   // by frame, file order among equals
    std::vector<Action> m_steps;     // due runner steps
    size_t m_next = 0;
    int m_frame = 0;
    std::multimap<int, InputEvent> m_scheduled;
    std::map<int, Vector2> m_fingerAt;   // last position played for each finger
};

} // namespace kelp
