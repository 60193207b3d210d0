#include "engine/platform/WindowInput.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

#include "engine/core/Utf8.h"

namespace kelp {
namespace {

using K = InputEvent::Kind;

bool keyOf(unsigned long keysym, KeyCode& out) {
    struct Entry {
        unsigned long sym;
        KeyCode key;
    };
    static constexpr Entry kKeys[] = {
        {XK_Escape, KeyCode::Escape},        {XK_Return, KeyCode::Return},     {XK_KP_Enter, KeyCode::KeypadEnter},
        {XK_BackSpace, KeyCode::Backspace},  {XK_Delete, KeyCode::Delete},     {XK_KP_Delete, KeyCode::Delete},
        {XK_Tab, KeyCode::Tab},              {XK_ISO_Left_Tab, KeyCode::Tab},  {XK_Left, KeyCode::LeftArrow},
        {XK_KP_Left, KeyCode::LeftArrow},    {XK_Right, KeyCode::RightArrow},  {XK_KP_Right, KeyCode::RightArrow},
        {XK_Up, KeyCode::UpArrow},           {XK_KP_Up, KeyCode::UpArrow},     {XK_Down, KeyCode::DownArrow},
        {XK_KP_Down, KeyCode::DownArrow},    {XK_Home, KeyCode::Home},         {XK_KP_Home, KeyCode::Home},
        {XK_End, KeyCode::End},              {XK_KP_End, KeyCode::End},        {XK_Shift_L, KeyCode::LeftShift},
        {XK_Control_L, KeyCode::LeftControl}, {XK_space, KeyCode::Space},
    };
    for (const Entry& e : kKeys)
        if (e.sym == keysym) return out = e.key, true;
    if (keysym >= XK_a && keysym <= XK_z) return out = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + int(keysym - XK_a)), true;
    if (keysym >= XK_A && keysym <= XK_Z) return out = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + int(keysym - XK_A)), true;
    if (keysym >= XK_0 && keysym <= XK_9) return out = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + int(keysym - XK_0)), true;
    return false;
}

// Engine mouse button of a window button: left 0, right 1, middle 2.
int mouseButton(unsigned button) { return button == 1 ? 0 : button == 3 ? 1 : 2; }

} // namespace

void WindowInput::OnButton(bool down, unsigned button, int x, int y) {
    const Vector2 p = ToScreen(x, y);
    m_last = p;
    if (button >= 4 && button <= 7) {
        if (!down) return; // the wheel reports a press and a release per step
        static constexpr Vector2 kSteps[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        InputEvent e = InputEvent::Mouse(K::MouseScroll, 0, p);
        e.scroll = kSteps[button - 4];
        m_queue.push_back(e);
        return;
    }
    if (button < 1 || button > 3) return;
    const int b = mouseButton(button);
    if (m_buttons[b] == down) return;
    m_buttons[b] = down;
    if (b == 0) {
        m_queue.push_back(InputEvent::Touch(down ? K::TouchDown : K::TouchUp, 0, p));
        secondFinger(down && m_mirror);
    }
    m_queue.push_back(InputEvent::Mouse(down ? K::MouseDown : K::MouseUp, b, p));
}

void WindowInput::secondFinger(bool down) {
    if (down == m_second) return;
    m_second = down;
    m_queue.push_back(InputEvent::Touch(down ? K::TouchDown : K::TouchUp, 1, Mirror(m_last)));
}

void WindowInput::OnMotion(int x, int y) {
    const Vector2 p = ToScreen(x, y);
    m_last = p;
    if (m_buttons[0]) m_queue.push_back(InputEvent::Touch(K::TouchMove, 0, p));
    if (m_second) m_queue.push_back(InputEvent::Touch(K::TouchMove, 1, Mirror(p)));
    m_queue.push_back(InputEvent::Mouse(K::MouseMove, 0, p));
}

void WindowInput::OnKey(bool down, unsigned long keysym, char32_t codepoint) {
    KeyCode key;
    if (keyOf(keysym, key)) {
        const bool held = std::find(m_held.begin(), m_held.end(), key) != m_held.end();
        if (down && !held) {
            m_held.push_back(key);
            m_queue.push_back(InputEvent::Key(K::KeyDown, key));
        } else if (!down && held) {
            std::erase(m_held, key);
            m_queue.push_back(InputEvent::Key(K::KeyUp, key));
        }
        if (key == KeyCode::LeftControl) {
            m_mirror = down;
            secondFinger(down && m_buttons[0]);
        }
    }
    // Held keys repeat their character; control characters are keys, not text.
    const bool printable = codepoint >= 0x20 && codepoint != 0x7F && !(codepoint >= 0x80 && codepoint < 0xA0) &&
                           codepoint <= 0x10FFFF && !(codepoint >= 0xD800 && codepoint < 0xE000);
    if (down && printable) {
        if (!m_queue.empty() && m_queue.back().kind == K::Text) AppendUtf8(m_queue.back().text, codepoint);
        else {
            std::string text;
            AppendUtf8(text, codepoint);
            m_queue.push_back(InputEvent::Typed(std::move(text)));
        }
    }
}

void WindowInput::OnFocusLost() {
    for (KeyCode key : m_held) m_queue.push_back(InputEvent::Key(K::KeyUp, key));
    m_held.clear();
    if (m_buttons[0]) m_queue.push_back(InputEvent::Touch(K::TouchCancel, 0, m_last));
    if (m_second) m_queue.push_back(InputEvent::Touch(K::TouchCancel, 1, Mirror(m_last)));
    m_second = m_mirror = false;
    for (int b = 0; b < 3; ++b)
        if (m_buttons[b]) m_queue.push_back(InputEvent::Mouse(K::MouseUp, b, m_last)), m_buttons[b] = false;
}

void WindowInput::Poll(std::vector<InputEvent>& out) {
    // Appends behind what other sources may have put in `out`; the moved-from events are then
    // cleared so that none is delivered twice.
    out.insert(out.end(), std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
    m_queue.clear();
}

} // namespace kelp
