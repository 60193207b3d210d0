// Input: the frame's touches, mouse and key state, rebuilt once a frame in the frame's input
// phase from the raw events of the input sources; a world state. Screen pixels, origin at the bottom-left corner,
// y up. Main thread only.
//
// A touch that begins or a key that goes down is reported for at least one frame: an end, cancel
// or release that arrives in the same frame waits for the next one, and so do the events of that
// finger or key after it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace kelp {

// Finds the centre on screen of the scene object at an object path (false, with the reason in
// `error`, when there is none). The UI provides it; input timelines name targets by path.
using ScreenLocator = bool (*)(const std::string& path, Vector2& out, std::string& error);
// Why a touch at the screen point `at`, aimed at the object at `path`, hits nothing (off the
// screen, or clipped away by a mask above the object); empty when it lands. The UI provides it;
// input timelines warn of such taps.
using MissLocator = std::string (*)(const std::string& path, Vector2 at);

// The input world state, kept by Input.cpp; declared here so that the readers below are inline.
namespace detail {

constexpr int kMouseButtons = 3;

struct TouchRecord {
    Touch touch;
    double changedAt = 0;
};

struct ButtonState {
    bool held = false, down = false, up = false;
};

struct InputState {
    std::vector<TouchRecord> records;
    std::vector<Touch> touches;
    std::vector<std::shared_ptr<InputSource>> sources;
    std::vector<InputEvent> queued;
    std::vector<InputEvent> deferred;
    // Last ended tap, for tap counts.
    double lastTapAt = -1e9;
    Vector2 lastTapPosition;
    int lastTapCount = 0;
    // Mouse: the real one and the emulation by a finger.
    bool mousePresent = false;
    bool simulate = true;
    int emulatingFinger = -1;
    Vector2 mousePosition;
    Vector2 scrollDelta;
    std::array<ButtonState, kMouseButtons> buttons{};
    std::array<ButtonState, kMouseButtons> realButtons{};
    Vector2 realMousePosition;
    // Keys by code.
    std::vector<KeyCode> held, pressed, released;
    std::string text;
    uint64_t updates = 0;
    ScreenLocator locator = nullptr;
    MissLocator miss = nullptr;
};

inline InputState& inputState() { return World::current().get<InputState>(); }
inline bool contains(const std::vector<KeyCode>& v, KeyCode k) { return std::find(v.begin(), v.end(), k) != v.end(); }

} // namespace detail

class Input {
public:
    // Greatest time between two taps and their greatest distance for them to count as one series.
    static constexpr double kMultiTapSeconds = 0.5;
    static constexpr float kMultiTapPixels = 40;

    static void SetScreenLocator(ScreenLocator locator, MissLocator miss = nullptr);
    // The centre of the object at `path` through the installed locator.
    static bool ScreenCenterOf(const std::string& path, Vector2& out, std::string& error);
    // Why a touch at `at` misses the object at `path`, through the installed locator.
    static std::string MissOf(const std::string& path, Vector2 at);

    static void AddSource(std::shared_ptr<InputSource> source);
    static void RemoveSource(const InputSource* source);
    // Queues a raw event for the next update (window backends, tests).
    static void Push(InputEvent event);
    // One input step: ends touches that ended last frame, then applies the queued events and
    // those of the sources. The frame runs it once.
    static void Update();
    // Number of updates run so far (tells consumers whether they have seen the current state).
    static uint64_t updateCount() { return detail::inputState().updates; }

    // Touches, in the order their fingers went down.
    static int touchCount() { return static_cast<int>(detail::inputState().touches.size()); }
    // The touch at `index`; a touch with fingerId -1 when the index is out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() { return detail::inputState().touches; }

    // The mouse. While simulateMouseWithTouches is on (the default), button 0 and the position
    // follow the first finger that goes down while the button is up.
    static bool mousePresent() { return detail::inputState().mousePresent; }
    static Vector2 mousePosition() { return detail::inputState().mousePosition; }
    static Vector2 mouseScrollDelta() { return detail::inputState().scrollDelta; }
    static bool GetMouseButton(int button) {
        return button >= 0 && button < detail::kMouseButtons && detail::inputState().buttons[button].held;
    }
    static bool GetMouseButtonDown(int button) {
        return button >= 0 && button < detail::kMouseButtons && detail::inputState().buttons[button].down;
    }
    static bool GetMouseButtonUp(int button) {
        return button >= 0 && button < detail::kMouseButtons && detail::inputState().buttons[button].up;
    }
    static bool simulateMouseWithTouches() { return detail::inputState().simulate; }
    static void setSimulateMouseWithTouches(bool on);

    // Keys held, pressed this frame, released this frame.
    static bool GetKey(KeyCode key) { return detail::contains(detail::inputState().held, key); }
    static bool GetKeyDown(KeyCode key) { return detail::contains(detail::inputState().pressed, key); }
    static bool GetKeyUp(KeyCode key) { return detail::contains(detail::inputState().released, key); }
    static bool anyKey() { return !detail::inputState().held.empty(); }
    // Text typed this frame (UTF-8).
    static const std::string& inputString() { return detail::inputState().text; }
};

} // namespace kelp
