// App: the process-wide state of the shell: the installed configuration record, the resource
// manifest and mapping, the server-sent settings, the device identifier and token, and the
// slots scripts use freely. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "io/ManifestConfig.h"
#include "io/ManifestMappingConfig.h"
#include "shell/AppInfo.h"

namespace Framework {

class App {
public:
    // Installs the record with abMode and abLua forced on and copies its url into address.
    // A null record installs a fresh one.
    static void Init(std::shared_ptr<AppInfo> data);
    // Applies a server-sent JSON object: "assetDir", "upgradeContent" and "newVersionDownloadUrl"
    // store their value's text form (a nested value as its compact JSON text); other keys are
    // ignored whatever their value. Throws std::runtime_error, changing nothing, when the text is
    // not a JSON object.
    static void Update(std::string_view jsonText);

    // The installed record (a fresh one until Init).
    static const std::shared_ptr<AppInfo>& info();

    static const std::string& productName();
    static const std::string& innerVersion();
    static const std::string& version();
    static const std::string& assetVersion();
    static void setAssetVersion(std::string v);
    static const std::string& url();
    static void setUrl(std::string v);
    static const std::string& dns();
    static void setDns(std::string v);
    static bool openGuide();
    static bool openUpdate();
    static bool gm();
    static int32_t logType();
    static bool abMode();
    static bool abLua();
    static bool debugMode();
    static bool checkMode();
    static const std::string& channel();
    static std::string platformTag();
    static const std::string& scriptingDefineSymbols();

    static const std::shared_ptr<IO::ManifestConfig>& manifest();
    static void setManifest(std::shared_ptr<IO::ManifestConfig> v);
    static const std::shared_ptr<IO::ManifestMappingConfig>& manifestMapping();
    static void setManifestMapping(std::shared_ptr<IO::ManifestMappingConfig> v);

    static const std::string& assetDir();
    static const std::string& address();
    static const std::string& newVersionDownloadUrl();
    static const std::string& newVersionContent();
    static std::string platform();

    static const std::string& nextState();
    static void setNextState(std::string v);
    static const std::string& host();
    static void setHost(std::string v);
    static int32_t port();
    static void setPort(int32_t v);
    static bool showGUI();
    static void setShowGUI(bool v);

    // Reachability 1 (carrier data).
    static bool dataNetwork();
    // 0 none, 1 carrier data, 2 local area network.
    static int32_t networkState();

    // Fetches the engine's identifier when the cache is blank; every read logs "设备唯一ID： <id>".
    static std::string deviceUniqueIdentifier();
    static void setDeviceUniqueIdentifier(std::string v);
    // Falls back to (and keeps) deviceUniqueIdentifier when blank.
    static std::string token();
    static void setToken(std::string v);
    // The identifier in 8-4-4-4-12 form.
    static std::string deviceId();
    static std::string deviceBrand();

private:
    // The application's record and state, a state of the world.
    struct State;
    static State& state();
};

} // namespace Framework
