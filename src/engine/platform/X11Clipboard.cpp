/*
 * Exchanges text with other X clients through the CLIPBOARD selection. Set keeps the text and
 * claims the selection; nothing is transferred until another client asks. Handle then answers from
 * the kept text, so the event pump has to pass selection events to it. Get works the other way
 * round: it has the owner write into a property on our window, waits for the notice and reads the
 * property.
 */
#include "engine/platform/X11Clipboard.h"

#include <chrono>
#include <thread>

#include <X11/Xatom.h>

#include "engine/platform/X11Library.h"

namespace kelp {

X11Clipboard::X11Clipboard(const X11Library& x, Display* display, Window window)
    : m_x(x),
      m_display(display),
      m_window(window),
      m_clipboard(x.XInternAtom(display, "CLIPBOARD", False)),
      m_utf8(x.XInternAtom(display, "UTF8_STRING", False)),
      m_targets(x.XInternAtom(display, "TARGETS", False)),
      m_property(x.XInternAtom(display, "KELP_CLIPBOARD", False)) {}

void X11Clipboard::Set(const std::string& text) {
    m_text = text;
    m_x.XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
    m_x.XFlush(m_display);
}

std::optional<std::string> X11Clipboard::Get(int waitMilliseconds) {
    Window owner = m_x.XGetSelectionOwner(m_display, m_clipboard);
    // Returned directly because a request to our own window would need Handle to run while Get is
    // still waiting for the answer.
    if (owner == m_window) return m_text;
    // No owner means an empty clipboard, which callers can tell from a failed read (nullopt).
    if (owner == None) return std::string();
    // Clears what an earlier conversion may have left, so it cannot be read as this answer.
    m_x.XDeleteProperty(m_display, m_window, m_property);
    m_x.XConvertSelection(m_display, m_clipboard, m_utf8, m_property, m_window, CurrentTime);
    m_x.XFlush(m_display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    XEvent e;
    // Only the answer is taken from the queue; other events wait for the next pump.
    while (!m_x.XCheckTypedWindowEvent(m_display, m_window, SelectionNotify, &e)) {
        // The queue is checked before the clock, so a wait of 0 still looks once.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The owner refuses a conversion by naming no property.
    if (e.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> text;
    // The length limit counts 32-bit units, so 1 << 24 allows 64 MiB. True deletes the property
    // once it is read to the end. With format 8, count is in bytes.
    if (m_x.XGetWindowProperty(m_display, m_window, m_property, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        format == 8 && (type == m_utf8 || type == XA_STRING))
        text.emplace(reinterpret_cast<const char*>(data), count);
    if (data) m_x.XFree(data);
    return text;
}

bool X11Clipboard::Handle(XEvent& event) {
    if (event.type == SelectionClear && event.xselectionclear.selection == m_clipboard) {
        m_text.clear();
        return true;
    }
    if (event.type != SelectionRequest) return false;
    const XSelectionRequestEvent& r = event.xselectionrequest;
    XSelectionEvent answer{};
    answer.type = SelectionNotify;
    answer.display = r.display;
    answer.requestor = r.requestor;
    answer.selection = r.selection;
    answer.target = r.target;
    answer.time = r.time;
    // Old clients name no property: the target doubles as one.
    answer.property = r.property == None ? r.target : r.property;
    // A refusal is still sent, with no property, so the requestor is not left waiting.
    if (r.selection != m_clipboard) {
        answer.property = None;
    } else if (r.target == m_targets) {
        // Xlib takes format 32 data as an array of longs, which is what Atom is, even where a long
        // has 64 bits.
        Atom offered[] = {m_targets, m_utf8, XA_STRING};
        m_x.XChangeProperty(m_display, r.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 3);
    } else if (r.target == m_utf8 || r.target == XA_STRING) {
        m_x.XChangeProperty(m_display, r.requestor, answer.property, r.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(m_text.data()), static_cast<int>(m_text.size()));
    } else {
        answer.property = None;
    }
    // Sent after the property is written, since the requestor reads it on this notice.
    m_x.XSendEvent(m_display, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&answer));
    m_x.XFlush(m_display);
    return true;
}

} // namespace kelp
