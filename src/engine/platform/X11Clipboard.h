// X11Clipboard: the CLIPBOARD selection of one X window. Setting takes the selection and keeps
// the text to answer other clients' requests (UTF8_STRING, STRING, TARGETS); reading returns
// the kept text while the window owns the selection, else asks the owner and waits briefly.
#pragma once

#include <optional>
#include <string>

struct _XDisplay;
union _XEvent;

namespace kelp {

struct X11Library;

class X11Clipboard {
public:
    // `x` must outlive the clipboard.
    X11Clipboard(const X11Library& x, _XDisplay* display, unsigned long window);

    void Set(const std::string& text);
    // None when the owner does not answer within the wait or answers with no text.
    std::optional<std::string> Get(int waitMilliseconds = 250);
    // Answers selection requests and notes a lost selection; false for other events.
    bool Handle(_XEvent& event);

private:
    const X11Library& m_x;
    _XDisplay* m_display;
    unsigned long m_window;
    unsigned long m_clipboard, m_utf8, m_targets, m_property;
    std::string m_text;
};

} // namespace kelp
