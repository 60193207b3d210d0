/*
 * Turns raw input events into a per-frame picture of touches, mouse and keys, held in the current
 * world's InputState. Update first clears what belonged to the previous frame, then applies
 * deferred, queued and polled events, copies the touch records for readers and finally derives the
 * visible mouse from the real one and a finger. An event that would hide an earlier change of the
 * same frame is put back, and later events of its channel wait behind it. Readers therefore see a
 * stable state between two updates.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"

namespace kelp {
namespace {

using detail::ButtonState;
using detail::contains;
using detail::InputState;
using detail::kMouseButtons;
using detail::TouchRecord;

InputState& st() { return detail::inputState(); }

// There is at most one record per finger. The pointer goes stale once records grows or shrinks.
TouchRecord* findTouch(int finger) {
    for (auto& r : st().records)
        if (r.touch.fingerId == finger) return &r;
    return nullptr;
}

bool isOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Which finger, button or key an event is about, for keeping the order of deferred events.
struct Channel {
    // Keeps equal ids apart: finger 1 is {0, 1} and mouse button 1 is {1, 1}.
    int kind;   // 0 touch, 1 mouse, 2 key, 3 other
    int id;
    bool operator==(const Channel&) const = default;
};

Channel channelOf(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown: case K::TouchMove: case K::TouchUp: case K::TouchCancel: return {0, e.finger};
        case K::MouseDown: case K::MouseUp: return {1, e.button};
        case K::KeyDown: case K::KeyUp: return {2, static_cast<int>(e.key)};
        // Mouse moves, scrolling and text are never deferred, so they need no channel of their
        // own.
        default: return {3, 0};
    }
}

void moveTouch(TouchRecord& r, Vector2 p, double now) {
    if (p == r.touch.position) return;
    // Moves within a frame add up: going from x 10 to 14 and then to 20 gives a delta of 10.
    r.touch.deltaPosition += p - r.touch.position;
    r.touch.position = p;
    r.touch.deltaTime = static_cast<float>(now - r.changedAt);
    r.changedAt = now;
    // Began is kept, so a touch that starts and moves in one frame is still reported as new.
    if (r.touch.phase == TouchPhase::Stationary) r.touch.phase = TouchPhase::Moved;
}

void beginTouch(const InputEvent& e, double now) {
    auto& s = st();
    TouchRecord r;
    r.touch.fingerId = e.finger;
    r.touch.phase = TouchPhase::Began;
    r.touch.position = r.touch.startPosition = e.position;
    // After a tap that ended at 10.0 s, a touch 30 pixels away at 10.4 s continues the series,
    // while one at 10.6 s starts again at 1. The initial lastTapAt lies so far back that the first
    // touch counts as 1.
    bool series = now - s.lastTapAt <= Input::kMultiTapSeconds &&
                  Vector2::Distance(e.position, s.lastTapPosition) <= Input::kMultiTapPixels;
    r.touch.tapCount = series ? s.lastTapCount + 1 : 1;
    r.changedAt = now;
    s.records.push_back(r);
}

void endTouch(TouchRecord& r, TouchPhase phase, Vector2 p, double now) {
    auto& s = st();
    // The final move comes before the phase is set, since moveTouch may change Stationary to
    // Moved. A cancel ignores its position and leaves the tap series as it was.
    if (phase == TouchPhase::Ended) moveTouch(r, p, now);
    r.touch.phase = phase;
    r.touch.deltaTime = static_cast<float>(now - r.changedAt);
    r.changedAt = now;
    if (phase == TouchPhase::Ended) {
        s.lastTapAt = now;
        s.lastTapPosition = r.touch.position;
        s.lastTapCount = r.touch.tapCount;
    }
}

// Applies one event; false when it has to wait for the next frame.
bool apply(const InputEvent& e, double now) {
    auto& s = st();
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchDown: {
            TouchRecord* r = findTouch(e.finger);
            if (!r) beginTouch(e, now);
            else if (isOver(r->touch.phase)) return false;
            else moveTouch(*r, e.position, now);
            return true;
        }
        case K::TouchMove: {
            TouchRecord* r = findTouch(e.finger);
            if (r && !isOver(r->touch.phase)) moveTouch(*r, e.position, now);
            return true;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            TouchRecord* r = findTouch(e.finger);
            // An end for an unknown or already finished finger is dropped, not deferred, so it
            // cannot block its channel.
            if (!r || isOver(r->touch.phase)) return true;
            if (r->touch.phase == TouchPhase::Began) return false;
            endTouch(*r, e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled, e.position, now);
            return true;
        }
        case K::MouseMove:
        case K::MouseScroll:
            s.mousePresent = true;
            s.realMousePosition = e.position;
            // Scroll steps of one frame are summed; Update zeroes the sum.
            if (e.kind == K::MouseScroll) s.scrollDelta += e.scroll;
            return true;
        case K::MouseDown:
        case K::MouseUp: {
            // Also guards the array index below; events for other buttons are consumed without
            // effect.
            if (e.button < 0 || e.button >= kMouseButtons) return true;
            s.mousePresent = true;
            ButtonState& b = s.realButtons[e.button];
            bool down = e.kind == K::MouseDown;
            if (down == b.held) return true;
            // A real button thus never reports both down and up in one frame; the opposite change
            // waits until Update has cleared the flag.
            if ((down && b.up) || (!down && b.down)) return false;
            s.realMousePosition = e.position;
            b.held = down;
            (down ? b.down : b.up) = true;
            return true;
        }
        case K::KeyDown:
            // Repeated downs of a held key are swallowed, so pressed lists it only on the first.
            if (contains(s.held, e.key)) return true;
            if (contains(s.released, e.key)) return false;
            s.held.push_back(e.key);
            s.pressed.push_back(e.key);
            return true;
        case K::KeyUp:
            if (!contains(s.held, e.key)) return true;
            if (contains(s.pressed, e.key)) return false;
            std::erase(s.held, e.key);
            s.released.push_back(e.key);
            return true;
        case K::Text:
            s.text += e.text;
            return true;
    }
    return true;
}

// Button 0 and the position follow one finger while the real mouse is idle.
void emulateMouse() {
    auto& s = st();
    // Starting afresh from the real mouse each frame keeps finger input out of realButtons, which
    // the event handling relies on.
    s.buttons = s.realButtons;
    s.mousePosition = s.realMousePosition;
    if (!s.simulate) return;
    TouchRecord* r = s.emulatingFinger >= 0 ? findTouch(s.emulatingFinger) : nullptr;
    if (!r) {
        s.emulatingFinger = -1;
        // Only a touch that began this frame can take over; a finger already down when the
        // previous one lifted is not adopted.
        for (auto& t : s.records)
            if (t.touch.phase == TouchPhase::Began) {
                s.emulatingFinger = t.touch.fingerId;
                r = &t;
                break;
            }
    }
    if (!r) return;
    ButtonState& b = s.buttons[0];
    // Finger state is merged with the real button 0, so a real press is not lost.
    b.down = b.down || r->touch.phase == TouchPhase::Began;
    b.up = b.up || isOver(r->touch.phase);
    b.held = b.held || !isOver(r->touch.phase);
    s.mousePosition = r->touch.position;
    // The release is reported in this frame; the next update is free to pick another finger.
    if (isOver(r->touch.phase)) s.emulatingFinger = -1;
}

// Applies the events that waited since the last frame, the queued ones and those of the
// sources, in that order; those that have to wait again are kept for the next frame.
void applyEvents(InputState& s) {
    double now = Time::realtimeSinceStartup();
    // Deferred events go first because they are older than anything queued or polled now.
    std::vector<InputEvent> events = std::move(s.deferred);
    s.deferred.clear();
    for (auto& e : s.queued) events.push_back(std::move(e));
    s.queued.clear();
    // Polls a copy, so a source that adds or removes sources meanwhile does not disturb the loop.
    auto sources = s.sources;
    for (auto& src : sources) src->Poll(events);

    std::vector<Channel> waiting;
    for (auto& e : events) {
        Channel c = channelOf(e);
        // For key down, up, down in one frame, the first is applied, the up waits and the second
        // down is blocked behind it. Applied at once, that down would be ignored as a repeat and
        // the key would end up released. The three changes instead appear in three successive
        // frames.
        bool blocked = c.kind != 3 && std::find(waiting.begin(), waiting.end(), c) != waiting.end();
        if (blocked || !apply(e, now)) {
            s.deferred.push_back(std::move(e));
            if (!blocked) waiting.push_back(c);
        }
    }
}

} // namespace

void Input::SetScreenLocator(ScreenLocator locator, MissLocator miss) {
    st().locator = locator;
    st().miss = miss;
}

bool Input::ScreenCenterOf(const std::string& path, Vector2& out, std::string& error) {
    if (ScreenLocator locate = st().locator) return locate(path, out, error);
    error = "no screen locator is installed to find \"" + path + "\"";
    return false;
}

std::string Input::MissOf(const std::string& path, Vector2 at) {
    MissLocator miss = st().miss;
    // Without a miss locator the answer is empty, the same as for a touch that lands.
    return miss ? miss(path, at) : std::string();
}

void Input::AddSource(std::shared_ptr<InputSource> source) {
    if (source) st().sources.push_back(std::move(source));
}

void Input::RemoveSource(const InputSource* source) {
    std::erase_if(st().sources, [source](const auto& s) { return s.get() == source; });
}

void Input::Push(InputEvent event) { st().queued.push_back(std::move(event)); }

void Input::Update() {
    auto& s = st();
    ++s.updates;
    // Finished touches must go before the loop below, which would otherwise turn them back into
    // stationary ones.
    std::erase_if(s.records, [](const TouchRecord& r) { return isOver(r.touch.phase); });
    for (auto& r : s.records) {
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = {};
    }
    // Only the one-frame flags are cleared; held lasts until a release is applied.
    for (auto& b : s.realButtons) b.down = b.up = false;
    s.pressed.clear();
    s.released.clear();
    s.text.clear();
    s.scrollDelta = {};
    if (!s.deferred.empty() || !s.queued.empty() || !s.sources.empty()) applyEvents(s);
    // A touch that ended in this update is still copied, so readers see its final phase once.
    s.touches.clear();
    for (auto& r : s.records) s.touches.push_back(r.touch);
    // Runs even without new events, because a resting finger must keep button 0 held.
    emulateMouse();
}

Touch Input::GetTouch(int index) {
    auto& t = st().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Touch none;
        none.fingerId = -1;
        // The Canceled phase makes the placeholder look finished to callers that check only the
        // phase.
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return t[static_cast<size_t>(index)];
}

// Takes effect at the next Update, where the visible mouse state is rebuilt.
void Input::setSimulateMouseWithTouches(bool on) { st().simulate = on; }

} // namespace kelp
