// InputEvent: one raw event from an input source (a finger, the mouse, a key, typed text),
// positions in screen pixels with y up from the bottom-left corner.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace kelp {

struct InputEvent {
    enum class Kind {
        TouchDown,      // finger, position
        TouchMove,      // finger, position
        TouchUp,        // finger, position
        TouchCancel,    // finger
        MouseMove,      // position
        MouseDown,      // button, position
        MouseUp,        // button, position
        MouseScroll,    // position, scroll (lines; y > 0 scrolls up)
        KeyDown,        // key
        KeyUp,          // key
        Text,           // text (UTF-8)
    };

    Kind kind = Kind::TouchDown;
    int finger = 0;
    int button = 0;
    Vector2 position;
    Vector2 scroll;
    KeyCode key = KeyCode::None;
    std::string text;

    static InputEvent Touch(Kind kind, int finger, Vector2 position) {
        InputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = position;
        return e;
    }
    static InputEvent Mouse(Kind kind, int button, Vector2 position) {
        InputEvent e;
        e.kind = kind;
        e.button = button;
        e.position = position;
        return e;
    }
    static InputEvent Key(Kind kind, KeyCode key) {
        InputEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    static InputEvent Typed(std::string text) {
        InputEvent e;
        e.kind = Kind::Text;
        e.text = std::move(text);
        return e;
    }
};

} // namespace kelp
