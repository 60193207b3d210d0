#include "engine/platform/WindowHost.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/platform/X11Clipboard.h"
#include "engine/render/Pixel.h"

// Xlib last: its macros (None, Bool, Status...) would clash with the engine's names.
#include <X11/Xatom.h>

#include "engine/platform/X11Library.h"

namespace kelp {
namespace {

// Xlib's error handlers are process-wide, and so is the one function they call.
decltype(&::XGetErrorText) g_errorText = nullptr;

// Protocol errors are logged instead of ending the process (Xlib's default).
int logXError(Display* display, XErrorEvent* e) {
    char text[256] = {};
    g_errorText(display, e->error_code, text, sizeof text);
    Log::Error(std::string("Window: X error: ") + text);
    return 0;
}
int logXConnectionLoss(Display*) {
    Log::Error("Window: lost the connection to the X server");
    return 0;
}

// Where one 8-bit channel goes in a pixel of the visual.
struct Channel {
    int shift = 0, bits = 8;
    explicit Channel(unsigned long mask) {
        if (!mask) return;
        // The mask's lowest set bit is the shift and its number of set bits the width: 0xF800
        // gives shift 11 and 5 bits.
        shift = std::countr_zero(mask);
        bits = std::popcount(mask);
    }
    unsigned long place(uint8_t v) const {
        // Narrow channels keep the top bits of v, wide ones get zero bits appended. With 5 bits at
        // shift 11, 200 becomes 200 >> 3 = 25 and lands as 25 << 11 = 0xC800; with 10 bits it
        // becomes 800 before the shift.
        const unsigned long c = bits <= 8 ? v >> (8 - bits) : static_cast<unsigned long>(v) << (bits - 8);
        return c << shift;
    }
};

// The character a key press types: Latin-1 from the lookup, else a Unicode keysym; 0 for none.
char32_t typedChar(KeySym sym, const char* text, int length) {
    // The cast keeps bytes from 0x80 up positive where char is signed, so 0xE9 gives U+00E9.
    if (length == 1) return static_cast<unsigned char>(text[0]);
    // Unicode keysyms are 0x01000000 plus the code point: 0x010020AC gives U+20AC.
    if (length == 0 && (sym & 0xFF000000UL) == 0x01000000UL) return static_cast<char32_t>(sym & 0x00FFFFFFUL);
    return 0;
}

} // namespace

struct WindowHost::Native {
    X11Library x;
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    Atom deleteWindow = 0;
    // Its data pointer points into `bytes`, so that vector must not be resized while the image is
    // in use.
    XImage* image = nullptr;
    std::vector<char> bytes; // the image's pixels
    // Size of the part last drawn by Present; 0 until then, which keeps Expose from showing an
    // image without a frame.
    int shownWidth = 0, shownHeight = 0;
    bool lost = false; // the connection broke: Xlib requests do nothing any more, cleanup still frees

    // Instead of ending the process, a lost connection closes the window.
    static void onConnectionLost(Display*, void* self) { static_cast<Native*>(self)->lost = true; }

    // One event; false when it closes the window.
    bool handle(XEvent& e, WindowInput& input, const std::function<void(bool)>& focus) {
        switch (e.type) {
            case ClientMessage:
                return static_cast<Atom>(e.xclient.data.l[0]) != deleteWindow;
            case DestroyNotify:
                return false;
            case Expose:
                if (e.xexpose.count == 0 && shownWidth > 0)
                    x.XPutImage(display, window, gc, image, 0, 0, 0, 0, static_cast<unsigned>(shownWidth),
                              static_cast<unsigned>(shownHeight));
                return true;
            case ButtonPress:
            case ButtonRelease:
                input.OnButton(e.type == ButtonPress, e.xbutton.button, e.xbutton.x, e.xbutton.y);
                return true;
            case MotionNotify:
                input.OnMotion(e.xmotion.x, e.xmotion.y);
                return true;
            case KeyPress:
            case KeyRelease: {
                char text[16];
                KeySym sym = 0;
                const int length = x.XLookupString(&e.xkey, text, sizeof text, &sym, nullptr);
                const bool down = e.type == KeyPress;
                input.OnKey(down, sym, down ? typedChar(sym, text, length) : 0);
                return true;
            }
            case FocusIn:
                // Focus moving between the window's own parts is no change for the application.
                if (focus && e.xfocus.detail != NotifyInferior && e.xfocus.mode != NotifyGrab) focus(true);
                return true;
            case FocusOut:
                input.OnFocusLost();
                if (focus && e.xfocus.detail != NotifyInferior && e.xfocus.mode != NotifyGrab) focus(false);
                return true;
            default:
                return true;
        }
    }

    ~Native() {
        if (image) {
            image->data = nullptr; // owned by `bytes`
            XDestroyImage(image);
        }
        if (gc) x.XFreeGC(display, gc);
        if (window) x.XDestroyWindow(display, window);
        if (display) x.XCloseDisplay(display);
    }
};

std::unique_ptr<WindowHost> WindowHost::Open(int width, int height, const std::string& title, std::string& error) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        error = "window size must be 1 to 16384 pixels a side, not " + std::to_string(width) + "x" +
                std::to_string(height);
        return nullptr;
    }
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        error = "no display: DISPLAY is not set";
        return nullptr;
    }
    auto native = std::make_unique<Native>();
    if (!native->x.Load(error)) return nullptr;
    const X11Library& x = native->x;
    native->display = x.XOpenDisplay(name);
    if (!native->display) {
        error = std::string("cannot connect to display \"") + name + "\"";
        return nullptr;
    }
    g_errorText = x.XGetErrorText;
    x.XSetErrorHandler(logXError);
    x.XSetIOErrorHandler(logXConnectionLoss);
    x.XSetIOErrorExitHandler(native->display, &Native::onConnectionLost, native.get());
    Display* d = native->display;
    const int screen = DefaultScreen(d);
    native->visual = DefaultVisual(d, screen);
    native->depth = DefaultDepth(d, screen);
    native->window = x.XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height), 0, BlackPixel(d, screen), BlackPixel(d, screen));
    native->gc = x.XCreateGC(d, native->window, 0, nullptr);
    native->image = x.XCreateImage(d, native->visual, static_cast<unsigned>(native->depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!native->image) {
        error = "cannot make an image for the window's visual (depth " + std::to_string(native->depth) + ")";
        return nullptr;
    }
    native->bytes.assign(static_cast<size_t>(native->image->bytes_per_line) * height, 0);
    native->image->data = native->bytes.data();
    if (native->image->bits_per_pixel == 32)
        native->image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

    // Title (UTF-8 for window managers that read it, Latin-1 name for the others), fixed size,
    // close button, events.
    x.XStoreName(d, native->window, title.c_str());
    x.XChangeProperty(d, native->window, x.XInternAtom(d, "_NET_WM_NAME", False), x.XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    XSizeHints* hints = x.XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    x.XSetWMNormalHints(d, native->window, hints);
    x.XFree(hints);
    native->deleteWindow = x.XInternAtom(d, "WM_DELETE_WINDOW", False);
    x.XSetWMProtocols(d, native->window, &native->deleteWindow, 1);
    x.XSelectInput(d, native->window,
                 ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | StructureNotifyMask | FocusChangeMask);
    // Held keys repeat presses only, without releases in between.
    x.XkbSetDetectableAutoRepeat(d, True, nullptr);

    std::unique_ptr<WindowHost> host(new WindowHost(std::move(native), width, height));
    host->show();
    return host;
}

WindowHost::WindowHost(std::unique_ptr<Native> native, int width, int height)
    : m_native(std::move(native)),
      m_input(std::make_shared<WindowInput>(width, height)),
      m_clipboard(std::make_unique<X11Clipboard>(m_native->x, m_native->display, m_native->window)),
      m_width(width),
      m_height(height) {}

// Defined here because unique_ptr needs the complete Native to delete it, and the header only
// declares that type.
WindowHost::~WindowHost() = default;

// Maps the window and waits (up to two seconds) until the server shows it, so the first frame
// is not lost.
void WindowHost::show() {
    const X11Library& x = m_native->x;
    Display* d = m_native->display;
    x.XMapWindow(d, m_native->window);
    x.XFlush(d);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        if (m_native->lost) return close();
        while (!m_native->lost && x.XPending(d)) {
            XEvent e;
            x.XNextEvent(d, &e);
            if (e.type == MapNotify) return;
            if (!m_native->handle(e, *m_input, m_focusListener)) return close();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void WindowHost::OpenURL(const std::string& url) {
    std::string error;
    if (!m_opener.Open(url, error)) Log::Error("Window: " + error);
}

void WindowHost::SetClipboard(const std::string& text) {
    if (!m_closed && !m_native->lost) m_clipboard->Set(text);
}

std::optional<std::string> WindowHost::Clipboard() {
    if (m_closed || m_native->lost) return std::nullopt;
    return m_clipboard->Get();
}

void WindowHost::close() {
    m_closed = true;
    Application::Quit();
}

bool WindowHost::PumpEvents() {
    Native& n = *m_native;
    const X11Library& x = n.x;
    while (!m_closed && !n.lost && x.XPending(n.display)) {
        XEvent e;
        x.XNextEvent(n.display, &e);
        if (m_clipboard->Handle(e)) continue;
        if (!n.handle(e, *m_input, m_focusListener)) close();
    }
    if (!m_closed && !n.lost) x.XFlush(n.display);
    if (n.lost && !m_closed) close();
    m_opener.Reap();
    return !m_closed;
}

void WindowHost::Present(const RenderTarget& target) {
    Native& n = *m_native;
    const X11Library& x = n.x;
    if (m_closed || n.lost) return;
    const int w = std::min(target.width(), m_width), h = std::min(target.height(), m_height);
    const Channel r(n.visual->red_mask), g(n.visual->green_mask), b(n.visual->blue_mask);
    XImage* img = n.image;
    const bool bgrx = std::endian::native == std::endian::little && n.visual->red_mask == 0xFF0000 &&
                      n.visual->green_mask == 0xFF00 && n.visual->blue_mask == 0xFF;
    for (int y = 0; y < h; ++y) {
        const Color32* src = target.pixels() + static_cast<size_t>(y) * target.width();
        if (img->bits_per_pixel == 32) {
            auto* out = reinterpret_cast<uint32_t*>(img->data + static_cast<size_t>(y) * img->bytes_per_line);
            if (bgrx) {
                // The usual visual: RGBA bytes to 0x00RRGGBB words, red and blue swapped.
                for (int x = 0; x < w; ++x) {
                    const uint32_t p = pixel::pack(src[x]);
                    out[x] = (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
                }
            } else {
                for (int x = 0; x < w; ++x)
                    out[x] = static_cast<uint32_t>(r.place(src[x].r) | g.place(src[x].g) | b.place(src[x].b));
            }
        } else {
            for (int x = 0; x < w; ++x) XPutPixel(img, x, y, r.place(src[x].r) | g.place(src[x].g) | b.place(src[x].b));
        }
    }
    n.shownWidth = w, n.shownHeight = h;
    if (w > 0 && h > 0)
        x.XPutImage(n.display, n.window, n.gc, img, 0, 0, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    x.XFlush(n.display);
}

} // namespace kelp
