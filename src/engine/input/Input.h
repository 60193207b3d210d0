// Input: the frame's touches, mouse and key state, rebuilt once a frame in the frame's input
// phase from the raw events of the input sources; a world state. Screen pixels, origin at the bottom-left corner,
// y up. Main thread only.
//
// A touch that begins or a key that goes down is reported for at least one frame: an end, cancel
// or release that arrives in the same frame waits for the next one, and so do the events of that
// finger or key after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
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
    static uint64_t updateCount();

    // Touches, in the order their fingers went down.
    static int touchCount();
    // The touch at `index`; a touch with fingerId -1 when the index is out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The mouse. While simulateMouseWithTouches is on (the default), button 0 and the position
    // follow the first finger that goes down while the button is up.
    static bool mousePresent();
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool simulateMouseWithTouches();
    static void setSimulateMouseWithTouches(bool on);

    // Keys held, pressed this frame, released this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
};

} // namespace kelp
