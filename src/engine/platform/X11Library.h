// X11Library: the Xlib functions the window uses, from libX11 loaded when a window opens
// (dlopen), so a headless run loads neither Xlib nor the libraries it brings. Include it last:
// Xlib's macros (None, Bool, Status...) clash with the engine's names.
#pragma once

#include <string>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kelp {

#define KELP_X11_FUNCTIONS(X)                                                                                          \
    X(XOpenDisplay) X(XCloseDisplay) X(XSetErrorHandler) X(XSetIOErrorHandler) X(XSetIOErrorExitHandler)              \
    X(XGetErrorText) X(XCreateSimpleWindow) X(XDestroyWindow) X(XCreateGC) X(XFreeGC) X(XCreateImage) X(XPutImage)     \
    X(XStoreName) X(XChangeProperty) X(XGetWindowProperty) X(XDeleteProperty) X(XInternAtom) X(XAllocSizeHints)        \
    X(XSetWMNormalHints) X(XSetWMProtocols) X(XSelectInput) X(XkbSetDetectableAutoRepeat) X(XMapWindow) X(XFlush)      \
    X(XPending) X(XNextEvent) X(XCheckTypedWindowEvent) X(XSendEvent) X(XLookupString) X(XFree)                       \
    X(XSetSelectionOwner) X(XGetSelectionOwner) X(XConvertSelection)

struct X11Library {
#define KELP_X11_POINTER(name) decltype(&::name) name = nullptr;
    KELP_X11_FUNCTIONS(KELP_X11_POINTER)
#undef KELP_X11_POINTER

    // Opens libX11 and finds every function; false, with `error` set, when it cannot.
    bool Load(std::string& error);
};

} // namespace kelp
