// The window against a real X server: the one in DISPLAY, else a private Xvfb when it is
// installed; skipped when there is neither.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/host/Application.h"
#include "engine/platform/WindowHost.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// Sets an environment variable for the scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied because setenv() may invalidate the pointer getenv() returned.
        // m_had tells a variable that was unset from one that was set but empty.
        if (const char* old = std::getenv(name)) m_old = old, m_had = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_had) setenv(m_name, m_old.c_str(), 1);
        else unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

// A private Xvfb server; an empty display when Xvfb is not installed or does not start.
struct Xvfb {
    // 0 means there is no server to stop.
    pid_t pid = 0;
    std::string display;

    static Xvfb Start() {
        Xvfb x;
        if (access("/usr/bin/Xvfb", X_OK) != 0) return x;
        int fds[2];
        if (pipe(fds) != 0) return x;
        const std::string fd = std::to_string(fds[1]);
        // With -displayfd the server picks a free display number itself and writes it to the given
        // descriptor. The child can use the pipe's write end under the same number because pipe()
        // does not mark it close-on-exec.
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&x.pid, "/usr/bin/Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The child holds its own copy of the write end. With this one left open, read() would not
        // see end of file when Xvfb exits early, and the loop would wait out its timeout.
        close(fds[1]);
        // The pid is unspecified after a failed spawn; 0 skips the loop below and makes Stop() do
        // nothing.
        if (rc != 0) x.pid = 0;
        // Xvfb writes its display number once it accepts clients (ten seconds at most).
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char buf[16];
        // The number may arrive in pieces, so they are joined until the newline. End of file
        // before that means the server has gone.
        while (x.pid && poll(&p, 1, 10000) > 0) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<size_t>(n));
            if (number.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        // "7" and a newline give ":7". Without a number the server is stopped here, so an empty
        // display also means no process is left behind.
        if (!number.empty()) x.display = ":" + number;
        else x.Stop();
        return x;
    }
    void Stop() {
        // The test also keeps 0 away from kill(), which would signal the whole process group.
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Reaps the child and returns only once it has exited, so its connections are gone
            // when Stop() returns.
            waitpid(pid, nullptr, 0);
        }
        pid = 0;
    }
};

// The display in DISPLAY, else a private Xvfb for the suite.
class XServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // An empty DISPLAY counts as unset. With a usable one s_server stays empty, and
        // TearDownTestSuite() has nothing to stop.
        if (const char* d = std::getenv("DISPLAY"); d && *d) return;
        s_server = Xvfb::Start();
    }
    static void TearDownTestSuite() { s_server.Stop(); }
    void SetUp() override {
        const char* d = std::getenv("DISPLAY");
        // Must come before Open(), which takes the display from the environment.
        if (!s_server.display.empty()) m_env = std::make_unique<ScopedEnv>("DISPLAY", s_server.display.c_str());
        else if (!d || !*d) GTEST_SKIP() << "no X display (DISPLAY unset and no Xvfb)";
        std::string error;
        m_host = kelp::WindowHost::Open(64, 48, "Kelp 窗口", error);
        if (!m_host) GTEST_SKIP() << "no X display: " << error;
    }

    // Waits until the server has handled everything sent so far.
    void sync() { XSync(m_probe, False); }

    static Xvfb s_server;
    // Declared before m_host and so destroyed after it: the window goes away while DISPLAY still
    // names its server.
    std::unique_ptr<ScopedEnv> m_env;
    std::unique_ptr<kelp::WindowHost> m_host;
    ::Display* m_probe = nullptr;
};
Xvfb XServer::s_server;

// The X id of the window titled `title` under `parent` (window managers nest it in a frame).
Window findWindow(::Display* d, Window parent, const std::string& title) {
    Window root, up, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    // A failed query gives 0, the same answer as no match.
    if (!XQueryTree(d, parent, &root, &up, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d, children[i], &name) && name) {
            if (title == name) found = children[i];
            XFree(name);
        }
        // Depth first: a child's own title is tried before the windows inside it, and the loop
        // ends at the first match.
        if (!found) found = findWindow(d, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

} // namespace

TEST(WindowHost, NoDisplayIsAClearError) {
    std::string error;
    {
        ScopedEnv env("DISPLAY", nullptr);
        EXPECT_EQ(kelp::WindowHost::Open(64, 48, "x", error), nullptr);
        EXPECT_EQ(error, "no display: DISPLAY is not set");
    }
    {
        ScopedEnv env("DISPLAY", ":987654");
        EXPECT_EQ(kelp::WindowHost::Open(64, 48, "x", error), nullptr);
        EXPECT_EQ(error, "cannot connect to display \":987654\"");
    }
    // The size error is expected whether or not DISPLAY is set here, so the size has to be checked
    // before the display.
    EXPECT_EQ(kelp::WindowHost::Open(0, 48, "x", error), nullptr);
    EXPECT_EQ(error, "window size must be 1 to 16384 pixels a side, not 0x48");
}

// Focus given to the window and taken away reaches the listener, once per change.
TEST_F(XServer, FocusChangesReachTheListener) {
    std::string changes;
    m_host->setFocusListener([&](bool focused) { changes += focused ? "in " : "out "; });
    // A second connection of its own, so the test acts as a separate client and reaches the window
    // through the server.
    m_probe = XOpenDisplay(nullptr);
    ASSERT_NE(m_probe, nullptr);
    const Window w = findWindow(m_probe, DefaultRootWindow(m_probe), "Kelp 窗口");
    ASSERT_NE(w, 0u);
    // The listener is served from PumpEvents(), so the wait has to keep pumping: 200 rounds of 5
    // ms, about a second. The ASSERT inside leaves only the lambda, not the test.
    auto pumpUntil = [&](const std::string& want) {
        for (int i = 0; i < 200 && changes != want; ++i) {
            ASSERT_TRUE(m_host->PumpEvents());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    XSetInputFocus(m_probe, w, RevertToNone, CurrentTime);
    sync();
    pumpUntil("in ");
    EXPECT_EQ(changes, "in ");
    // Focus on None takes it from every window. The whole string is compared afterwards, so a
    // repeated "in " or "out " would fail too.
    XSetInputFocus(m_probe, None, RevertToNone, CurrentTime);
    sync();
    pumpUntil("in out ");
    EXPECT_EQ(changes, "in out ");
    XCloseDisplay(m_probe);
}

// Web URLs go to the opener as its one argument (no shell sees them); other schemes are not
// opened. The opener here writes its first argument to a file.
TEST_F(XServer, WebUrlsReachTheOpenerAsOneArgument) {
    // The process id keeps test runs at the same time out of each other's directory.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kelp_opener_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path opener = dir / "opener", out = dir / "opener.out";
    // The temporary stream closes at the end of the statement, so the script is complete and no
    // longer open for writing when it is run. "$0.out" puts the result beside the script, at the
    // path in `out`.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    m_host->setOpener(opener.string());
    kelp::Application::setDesktopServices(m_host.get());
    kelp::Application::OpenURL("file:///etc/passwd");
    // The space, quotes, semicolon and $(id) would each change the text if a shell parsed it.
    // Split at the space, the first argument would be cut short.
    const std::string url = "https://example.test/a b?q=$(id)&x='1';rm -rf x";
    kelp::Application::OpenURL(url);
    for (int i = 0; i < 400 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The shell creates the file for the redirection before printf fills it, so its existence
    // alone does not mean the text is there.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, url);
    EXPECT_EQ(kelp::Application::openedUrls().size(), 2u) << "both are recorded";
    std::filesystem::remove_all(dir);
}

// The clipboard is the X11 CLIPBOARD selection: other clients read what the application set,
// and the application reads what another client owns.
TEST_F(XServer, TheClipboardIsTheX11Selection) {
    kelp::Application::setDesktopServices(m_host.get());
    kelp::Application::setClipboard("剪贴板 text");
    EXPECT_EQ(kelp::Application::clipboard(), "剪贴板 text");

    m_probe = XOpenDisplay(nullptr);
    ASSERT_NE(m_probe, nullptr);
    const Atom clipboard = XInternAtom(m_probe, "CLIPBOARD", False), utf8 = XInternAtom(m_probe, "UTF8_STRING", False),
               property = XInternAtom(m_probe, "PROBE", False);
    // Never mapped: it is there to receive the property and the events, and later to own the
    // selection.
    const Window probe = XCreateSimpleWindow(m_probe, DefaultRootWindow(m_probe), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(m_probe, clipboard, utf8, property, probe, CurrentTime);
    sync();
    XEvent e;
    bool answered = false;
    for (int i = 0; i < 400 && !answered; ++i) {
        // The host answers selection requests from this same thread, so it must be pumped while
        // the probe waits. The check for the reply does not block for the same reason.
        ASSERT_TRUE(m_host->PumpEvents());
        answered = XCheckTypedWindowEvent(m_probe, probe, SelectionNotify, &e);
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(answered);
    // None here would mean that the owner refused the conversion.
    ASSERT_NE(e.xselection.property, static_cast<Atom>(None));
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so 1024 allows 4096 bytes. True deletes the property once it
    // has been read to the end.
    XGetWindowProperty(m_probe, probe, property, 0, 1024, True, AnyPropertyType, &type, &format, &count, &after, &data);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "剪贴板 text");
    XFree(data);

    // Another client takes the selection and answers from its own thread.
    XSetSelectionOwner(m_probe, clipboard, probe, CurrentTime);
    // The server must have recorded the new owner before clipboard() asks for the selection.
    sync();
    // clipboard() occupies the main thread while it waits for the answer. Only this thread touches
    // m_probe until join(), so the connection is not used by two threads at once.
    std::thread owner([&] {
        // Gives up after about 0.8 seconds, so join() returns even if no request comes.
        for (int i = 0; i < 400; ++i) {
            XEvent r;
            if (!XCheckTypedWindowEvent(m_probe, probe, SelectionRequest, &r)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            const std::string text = "from another client";
            // The data must be in the requestor's property before the notification tells it to
            // read there.
            XChangeProperty(m_probe, r.xselectionrequest.requestor, r.xselectionrequest.property, utf8, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
            XEvent n{};
            n.xselection.type = SelectionNotify;
            n.xselection.requestor = r.xselectionrequest.requestor;
            n.xselection.selection = r.xselectionrequest.selection;
            n.xselection.target = r.xselectionrequest.target;
            n.xselection.property = r.xselectionrequest.property;
            n.xselection.time = r.xselectionrequest.time;
            XSendEvent(m_probe, r.xselectionrequest.requestor, False, NoEventMask, &n);
            // XSendEvent() only queues the event, and nothing else on this connection would push
            // it out before the thread ends.
            XFlush(m_probe);
            return;
        }
    });
    std::string read = kelp::Application::clipboard();
    owner.join();
    EXPECT_EQ(read, "from another client");
    XDestroyWindow(m_probe, probe);
    XCloseDisplay(m_probe);
}

TEST_F(XServer, ShowsTheFrameFeedsInputAndCloses) {
    m_probe = XOpenDisplay(nullptr);
    ASSERT_NE(m_probe, nullptr);
    const Window w = findWindow(m_probe, DefaultRootWindow(m_probe), "Kelp 窗口");
    ASSERT_NE(w, 0u) << "the window carries its title";

    // A frame: red left half, blue right half, a green top row.
    kelp::RenderTarget frame(64, 48);
    // Painted in layers: blue everywhere, red over columns 0 to 31, then green over row 0. Row 0
    // of the frame is the top row of the window, while input positions count y from the bottom.
    frame.clear({0, 0, 255, 255});
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x) frame.setPixel(x, y, {255, 0, 0, 255});
    for (int x = 0; x < 64; ++x) frame.setPixel(x, 0, {0, 255, 0, 255});
    m_host->Present(frame);
    sync();
    XImage* shot = XGetImage(m_probe, w, 0, 0, 64, 48, AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    // One digit each for red, green and blue, 1 when the channel is not zero. The image's own
    // masks make it independent of the server's pixel layout.
    auto rgb = [&](int x, int y) {
        const unsigned long p = XGetPixel(shot, x, y);
        return std::to_string((p & shot->red_mask) != 0) + std::to_string((p & shot->green_mask) != 0) +
               std::to_string((p & shot->blue_mask) != 0);
    };
    EXPECT_EQ(rgb(5, 10), "100");
    EXPECT_EQ(rgb(40, 10), "001");
    EXPECT_EQ(rgb(20, 0), "010");
    // Equal to the whole mask: red at full strength and nothing in the other channels.
    EXPECT_EQ(XGetPixel(shot, 5, 10), shot->red_mask);
    XDestroyImage(shot);

    // A click at window pixel (3, 7): finger 0 at engine (3, 40).
    auto send = [&](int type, unsigned button) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = m_probe;
        e.xbutton.window = w;
        e.xbutton.button = button;
        e.xbutton.x = 3;
        e.xbutton.y = 7;
        XSendEvent(m_probe, w, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    };
    send(ButtonPress, Button1);
    send(ButtonRelease, Button1);
    sync();
    std::vector<kelp::InputEvent> events;
    // The press and the release each give a touch event and a mouse event, hence four.
    for (int i = 0; i < 100 && events.size() < 4; ++i) {
        ASSERT_TRUE(m_host->PumpEvents());
        m_host->input()->Poll(events);
        if (events.size() < 4) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, kelp::InputEvent::Kind::TouchDown);
    // Window y 7 counts from the top of 48 rows: 48 - 1 - 7 = 40.
    EXPECT_EQ(events[0].position, (kelp::Vector2{3, 40}));
    EXPECT_EQ(events[1].kind, kelp::InputEvent::Kind::MouseDown);
    EXPECT_EQ(events[2].kind, kelp::InputEvent::Kind::TouchUp);
    EXPECT_EQ(events[3].kind, kelp::InputEvent::Kind::MouseUp);

    // The window manager's close request: quit.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(m_probe, "WM_PROTOCOLS", False);
    // Format 32 makes the payload an array of longs, with the requested protocol in the first.
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_probe, "WM_DELETE_WINDOW", False));
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    XSendEvent(m_probe, w, False, NoEventMask, &close);
    sync();
    bool open = true;
    for (int i = 0; i < 100 && open; ++i) {
        open = m_host->PumpEvents();
        if (open) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(open);
    EXPECT_TRUE(kelp::Application::quitRequested());
    XCloseDisplay(m_probe);
}

TEST(WindowHost, LosingTheServerClosesTheWindow) {
    // Always a private server, even when DISPLAY is set, because the test kills it.
    Xvfb server = Xvfb::Start();
    if (server.display.empty()) GTEST_SKIP() << "no Xvfb";
    ScopedEnv env("DISPLAY", server.display.c_str());
    std::string error;
    auto host = kelp::WindowHost::Open(32, 32, "lost", error);
    ASSERT_NE(host, nullptr) << error;
    EXPECT_TRUE(host->PumpEvents());
    server.Stop();
    kelp::RenderTarget frame(32, 32);
    bool open = true;
    for (int i = 0; i < 100 && open; ++i) {
        // Xlib's default handler for a lost connection ends the process, so merely reaching the
        // checks below shows that the host survives the loss.
        host->Present(frame);
        open = host->PumpEvents();
        if (open) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(open);
    EXPECT_TRUE(kelp::Application::quitRequested());
    host.reset(); // no crash, no exit
}
