// WindowHost: a desktop window (X11) of the screen size that shows the rendered frame and feeds
// its mouse and keyboard to the engine's input. Closing the window requests quit. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/WindowInput.h"
#include "engine/render/RenderTarget.h"

namespace kelp {

class WindowHost {
public:
    // Opens and shows the window; none, with `error` set, when there is no display (DISPLAY unset
    // or the server cannot be reached) or the size is not positive.
    static std::unique_ptr<WindowHost> Open(int width, int height, const std::string& title, std::string& error);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Handles the window's pending events, queueing input on input(). False once the window
    // was closed or the connection to the X server was lost (Application::Quit has been called
    // then).
    bool PumpEvents();
    // Shows `target`: its top-left corner at the window's, cut to the window.
    void Present(const RenderTarget& target);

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
    int m_width, m_height;
    bool m_closed = false;
};

} // namespace kelp
