// WindowHost: a desktop window (X11) of the screen size that shows the rendered frame and feeds
// its mouse and keyboard to the engine's input; as the application's desktop services it opens
// web URLs with the desktop's opener and holds the X11 clipboard. Closing the window requests
// quit. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/host/DesktopServices.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/RenderTarget.h"

namespace kelp {

class X11Clipboard;

class WindowHost : public DesktopServices {
public:
    // Opens and shows the window; none, with `error` set, when there is no display (DISPLAY unset
    // or the server cannot be reached) or the size is not positive.
    static std::unique_ptr<WindowHost> Open(int width, int height, const std::string& title, std::string& error);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Handles the window's pending events, queueing input on input(). False once the window
    // was closed or the connection to the X server was lost (Application::Quit has been called
    // then).
    bool PumpEvents();
    // Shows `target`: its top-left corner at the window's, cut to the window.
    void Present(const RenderTarget& target);

    // Called from PumpEvents when the window gains (true) or loses (false) the keyboard focus.
    void setFocusListener(std::function<void(bool focused)> listener) { m_focusListener = std::move(listener); }

    // Desktop services. The opener is "xdg-open" unless set (tests).
    void OpenURL(const std::string& url) override;
    void SetClipboard(const std::string& text) override;
    std::optional<std::string> Clipboard() override;
    void setOpener(std::string program) { m_opener.setProgram(std::move(program)); }

    // The window's input source, for Input::AddSource.
    const std::shared_ptr<WindowInput>& input() const noexcept { return m_input; }
    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }
    bool closed() const noexcept { return m_closed; }

private:
    struct Native;
    WindowHost(std::unique_ptr<Native> native, int width, int height);
    void show();
    void close();

    std::unique_ptr<Native> m_native;
    std::shared_ptr<WindowInput> m_input;
    std::function<void(bool)> m_focusListener;
    std::unique_ptr<X11Clipboard> m_clipboard;
    UrlOpener m_opener;
    int m_width, m_height;
    bool m_closed = false;
};

} // namespace kelp
