/*
 * Keeps the application's settings and requests in one AppState per world, which the static
 * accessors read and write. Clipboard and URL calls also go to the desktop services when these are
 * set; otherwise they only touch the state. Quit merely raises a flag for quitRequested to report.
 * The device identifier is made on first use and stored under the persistent data path, so
 * setPaths has to come first for it to last between runs.
 */
#include "engine/host/Application.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/DesktopServices.h"

namespace kelp {
namespace {

struct AppState {
    std::string productName = "Kelp";
    std::string version = "0.1.0";
    std::string deviceId;
    int reachability = 2;
    int sleepTimeout = 0;
    int targetFrameRate = -1;
    std::string clipboard;
    // Gains an entry on each OpenURL call, including URLs that are then refused.
    std::vector<std::string> openedUrls;
    // Not owned: whoever sets it keeps it alive until it is replaced or set to null.
    DesktopServices* desktop = nullptr;
    bool quit = false;
    std::string dataPath, streamingAssetsPath, persistentDataPath;
};

AppState& st() { return World::current().get<AppState>(); }

// Accepts just the form randomHexId produces, 32 lowercase hex digits, so a damaged or edited file
// is not taken as an identifier.
bool isHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string randomHexId() {
    std::random_device rd;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    // Four 32-bit words of eight digits each, lowest four bits first: 0x1234abcd becomes
    // "dcba4321".
    for (int i = 0; i < 4; ++i) {
        uint32_t word = rd();
        for (int j = 0; j < 8; ++j, word >>= 4) id += digits[word & 0xF];
    }
    return id;
}

} // namespace

const std::string& Application::productName() { return st().productName; }
const std::string& Application::version() { return st().version; }
void Application::setProductInfo(std::string productName, std::string version) {
    st().productName = std::move(productName);
    st().version = std::move(version);
}

std::string Application::platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "OSX";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

const std::string& Application::deviceUniqueIdentifier() {
    auto& s = st();
    // Once known, the identifier is served from memory and the file is not read again until
    // setPaths changes the folder.
    if (!s.deviceId.empty()) return s.deviceId;
    std::filesystem::path file;
    if (!s.persistentDataPath.empty()) {
        file = std::filesystem::path(s.persistentDataPath) / "device_id";
        std::ifstream in(file);
        std::string stored;
        // A missing, empty or malformed file falls through to a new identifier, which then
        // overwrites it. Reading with >> leaves out the trailing newline.
        if (in >> stored && isHexId(stored)) return s.deviceId = stored;
    }
    s.deviceId = randomHexId();
    // Without a persistent path the identifier lives only in the state.
    if (!file.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::trunc);
        out << s.deviceId << '\n';
        // The flush brings write errors out here, and a directory or file that could not be
        // created shows up the same way. The identifier is still returned and holds for this
        // session.
        if (!out.flush()) Log::Warning("Application: could not keep the device identifier in " + file.string());
    }
    return s.deviceId;
}

std::string Application::deviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    // System name and machine type, for example "Linux x86_64".
    return std::string(u.sysname) + " " + u.machine;
}

int Application::internetReachability() { return st().reachability; }
// Values outside 0 to 2 become 0 instead of the nearest bound, so 5 gives 0 and not 2.
void Application::setInternetReachability(int state) { st().reachability = state < 0 || state > 2 ? 0 : state; }

int Application::sleepTimeout() { return st().sleepTimeout; }
void Application::setSleepTimeout(int seconds) { st().sleepTimeout = seconds; }
int Application::targetFrameRate() { return st().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { st().targetFrameRate = fps; }

const std::string& Application::clipboard() {
    if (st().desktop)
        if (std::optional<std::string> text = st().desktop->Clipboard()) st().clipboard = std::move(*text);
    return st().clipboard;
}
void Application::setClipboard(std::string text) {
    // Must precede the move below, which empties `text`.
    if (st().desktop) st().desktop->SetClipboard(text);
    st().clipboard = std::move(text);
}

void Application::OpenURL(std::string_view url) {
    st().openedUrls.emplace_back(url);
    Log::Info("Application: open URL " + std::string(url));
    if (!st().desktop) return;
    if (IsWebUrl(std::string(url))) st().desktop->OpenURL(std::string(url));
    else Log::Warning("Application: only http and https URLs are opened, not " + std::string(url));
}

void Application::setDesktopServices(DesktopServices* services) { st().desktop = services; }
const std::vector<std::string>& Application::openedUrls() { return st().openedUrls; }

void Application::Quit() { st().quit = true; }
bool Application::quitRequested() { return st().quit; }

const std::string& Application::dataPath() { return st().dataPath; }
const std::string& Application::streamingAssetsPath() { return st().streamingAssetsPath; }
const std::string& Application::persistentDataPath() { return st().persistentDataPath; }
void Application::setPaths(std::string dataPath, std::string streamingAssetsPath, std::string persistentDataPath) {
    auto& s = st();
    // Compared before the path is overwritten. A new folder may hold another identifier, so the
    // cached one is dropped and the next request reads or creates it there; an unchanged path
    // keeps it.
    if (s.persistentDataPath != persistentDataPath) s.deviceId.clear();
    s.dataPath = std::move(dataPath);
    s.streamingAssetsPath = std::move(streamingAssetsPath);
    s.persistentDataPath = std::move(persistentDataPath);
}


} // namespace kelp
