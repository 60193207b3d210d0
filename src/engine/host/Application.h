// Application: facts about the running application and device (names, version, platform,
// device identifier and model, network reachability), the folders the runner configures, the
// screen settings, an in-process clipboard, open-URL requests and the quit request.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelp {

class Application {
public:
    // Package facts; the runner may replace the defaults ("Kelp", the project version).
    static const std::string& productName();
    static const std::string& version();
    static void setProductInfo(std::string productName, std::string version);

    // The engine's name of the running platform ("Android", "Linux", ...).
    static std::string platform();

    // 32 lower-case hex digits, made once and kept in persistentDataPath/device_id.
    static const std::string& deviceUniqueIdentifier();
    static std::string deviceModel();

    // 0 not reachable, 1 through the carrier data network, 2 through a local area network.
    static int internetReachability();
    static void setInternetReachability(int state);

    // Seconds before the screen sleeps; -1 never.
    static int sleepTimeout();
    static void setSleepTimeout(int seconds);
    // Frames per second the runner aims at; -1 as fast as it can.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // The system clipboard when desktop services are installed, else an in-process one.
    static const std::string& clipboard();
    static void setClipboard(std::string text);

    // Records and logs the request; with desktop services an http or https URL is opened by the
    // desktop's opener (the URL its one argument, never through a shell).
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedUrls();

    // The window host's services; none (the default, headless) keeps only the records.
    static void setDesktopServices(class DesktopServices* services);

    static void Quit();
    static bool quitRequested();

    // Application data folder, package asset folder (read-only), writable data folder.
    static const std::string& dataPath();
    static const std::string& streamingAssetsPath();
    static const std::string& persistentDataPath();
    static void setPaths(std::string dataPath, std::string streamingAssetsPath, std::string persistentDataPath);

};

} // namespace kelp
