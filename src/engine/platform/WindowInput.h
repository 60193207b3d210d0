// WindowInput: the input source of a desktop window. Turns the window's mouse and keyboard
// (window pixels, y down from the top-left) into engine input events (y up from the
// bottom-left): the left button is finger 0 and mouse button 0, the right button mouse button 1,
// the middle one button 2, the wheel scrolls, keys give key state and typed text. While the left
// Control key is held, finger 1 mirrors finger 0 around the window centre (a second finger for
// pinches and two-finger drags): it lands with the press (or when Control goes down during
// one), follows every move, and lifts with the release (or when Control goes up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/InputSource.h"

namespace kelp {

class WindowInput : public InputSource {
public:
    // Window size in pixels, for turning y upside down and mirroring the second finger.
    WindowInput(int width, int height) : m_width(width), m_height(height) {}

    // Window button numbers: 1 left, 2 middle, 3 right, 4 to 7 the wheel (up, down, left, right).
    void OnButton(bool down, unsigned button, int x, int y);
    void OnMotion(int x, int y);
    // `keysym` is the key's X keysym; `codepoint` the character it types (0: none).
    void OnKey(bool down, unsigned long keysym, char32_t codepoint);
    // The window lost the keyboard: held keys are released and a held left button cancels its touch.
    void OnFocusLost();

    void Poll(std::vector<InputEvent>& out) override;

    // Engine position of window pixel (x, y): the top-left pixel is (0, height - 1).
    Vector2 ToScreen(int x, int y) const { return {static_cast<float>(x), static_cast<float>(m_height - 1 - y)}; }
    // The engine position mirrored around the window centre.
    Vector2 Mirror(Vector2 p) const {
        return {static_cast<float>(m_width - 1) - p.x, static_cast<float>(m_height - 1) - p.y};
    }

private:
    // Lands or lifts the mirrored finger 1.
    void secondFinger(bool down);

    int m_width;
    int m_height;
    bool m_mirror = false;   // the left Control key is held
    bool m_second = false;   // finger 1 is down
    bool m_buttons[3] = {false, false, false};
    Vector2 m_last;
    std::vector<KeyCode> m_held;
    std::vector<InputEvent> m_queue;
};

} // namespace kelp
