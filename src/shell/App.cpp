/*
 * Holds the shell's configuration and run-time values in one State per world and serves them
 * through static accessors. Init installs the AppInfo and derives the address from it, then Update
 * overlays a few fields from JSON text. Because Init replaces the whole AppInfo, values written
 * earlier with setUrl, setDns or setAssetVersion are lost, so those calls belong after it. Product
 * name, version and network state come straight from the engine.
 */
#include "shell/App.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/Application.h"
#include "shell/Const.h"
#include "shell/Util.h"

namespace Framework {

// The three shared pointers start out filled and are never set to null afterwards, so the
// accessors dereference m_info without a test, even before Init.
struct App::State {
    std::shared_ptr<AppInfo> m_info = std::make_shared<AppInfo>();
    std::shared_ptr<IO::ManifestConfig> m_manifest = std::make_shared<IO::ManifestConfig>();
    std::shared_ptr<IO::ManifestMappingConfig> m_manifestMapping = std::make_shared<IO::ManifestMappingConfig>(true);
    std::string m_assetDir;
    std::string m_address;
    std::string m_newVersionDownloadUrl;
    std::string m_newVersionContent;
    std::string m_token;
    std::string m_deviceUniqueIdentifier;
    std::string m_nextState;
    std::string m_host;
    int32_t m_port = 0;
    bool m_showGUI = false;
};

App::State& App::state() { return kelp::World::current().get<State>(); }

namespace {

// An empty string counts as blank too, since the search then finds nothing.
bool isBlank(const std::string& s) {
    return s.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

// The text form of a JSON value: objects and arrays give their compact JSON text.
std::string textOf(const nlohmann::ordered_json& v) {
    // Strings are taken raw, because dump() would put quotes around them.
    if (v.is_string()) return v.get<std::string>();
    // A null value gives empty text, so sending null clears the target field.
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    // Numbers end up here as well: 12 becomes "12".
    return v.dump();
}

} // namespace

// A null argument gives a default AppInfo. Both flags are forced on whatever the caller set, and
// the change is made in the caller's own object, since the pointer is shared.
void App::Init(std::shared_ptr<AppInfo> data) {
    if (!data) data = std::make_shared<AppInfo>();
    data->m_abMode = true;
    data->m_abLua = true;
    state().m_info = std::move(data);
    // The address is a copy taken now; a later setUrl changes url() but not address().
    state().m_address = state().m_info->m_url;
}

void App::Update(std::string_view jsonText) {
    // Ordered, so a nested value keeps its keys in the order sent.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    // Parsing runs with exceptions off, so malformed text comes back as a discarded value. That
    // and valid JSON of another kind, such as [1], both throw here, before any field is changed.
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("App.Update: the text is not a JSON object");
    struct { const char* key; std::string* field; } targets[] = {
        {"assetDir", &state().m_assetDir},
        {"upgradeContent", &state().m_newVersionContent},
        {Const::NEWVERSIONDOWNLOADURL, &state().m_newVersionDownloadUrl},
    };
    // Keys that are absent leave their field alone, and unknown keys are ignored. For example,
    // {"assetDir":"res","upgradeContent":null} sets the directory to "res" and empties the version
    // content.
    for (auto& [key, field] : targets)
        if (auto it = j.find(key); it != j.end()) *field = textOf(*it);
}

// The reference is to the pointer inside the state, so it shows the new AppInfo after another
// Init; copy the pointer to keep the old one.
const std::shared_ptr<AppInfo>& App::info() { return state().m_info; }

const std::string& App::productName() { return kelp::Application::productName(); }
const std::string& App::innerVersion() { return kelp::Application::version(); }
const std::string& App::version() { return kelp::Application::version(); }
const std::string& App::assetVersion() { return state().m_info->m_assetVersion; }
void App::setAssetVersion(std::string v) { state().m_info->m_assetVersion = std::move(v); }
const std::string& App::url() { return state().m_info->m_url; }
void App::setUrl(std::string v) { state().m_info->m_url = std::move(v); }
const std::string& App::dns() { return state().m_info->m_dns; }
void App::setDns(std::string v) { state().m_info->m_dns = std::move(v); }
bool App::openGuide() { return state().m_info->m_openGuide; }
bool App::openUpdate() { return state().m_info->m_openUpdate; }
bool App::gm() { return state().m_info->m_gm; }
int32_t App::logType() { return state().m_info->m_logType; }
bool App::abMode() { return state().m_info->m_abMode; }
bool App::abLua() { return state().m_info->m_abLua; }
bool App::debugMode() { return state().m_info->m_debugMode; }
bool App::checkMode() { return state().m_info->m_checkMode; }
const std::string& App::channel() { return state().m_info->m_channel; }
std::string App::platformTag() { return Util::GetPlatform(); }
const std::string& App::scriptingDefineSymbols() { return state().m_info->m_scriptingDefineSymbols; }

const std::shared_ptr<IO::ManifestConfig>& App::manifest() { return state().m_manifest; }
void App::setManifest(std::shared_ptr<IO::ManifestConfig> v) {
    // Null is replaced by an empty config, which keeps manifest() safe to dereference.
    state().m_manifest = v ? std::move(v) : std::make_shared<IO::ManifestConfig>();
}
const std::shared_ptr<IO::ManifestMappingConfig>& App::manifestMapping() { return state().m_manifestMapping; }
void App::setManifestMapping(std::shared_ptr<IO::ManifestMappingConfig> v) {
    state().m_manifestMapping = v ? std::move(v) : std::make_shared<IO::ManifestMappingConfig>();
}

const std::string& App::assetDir() { return state().m_assetDir; }
const std::string& App::address() { return state().m_address; }
const std::string& App::newVersionDownloadUrl() { return state().m_newVersionDownloadUrl; }
const std::string& App::newVersionContent() { return state().m_newVersionContent; }
std::string App::platform() { return kelp::Application::platform(); }

const std::string& App::nextState() { return state().m_nextState; }
void App::setNextState(std::string v) { state().m_nextState = std::move(v); }
const std::string& App::host() { return state().m_host; }
void App::setHost(std::string v) { state().m_host = std::move(v); }
int32_t App::port() { return state().m_port; }
void App::setPort(int32_t v) { state().m_port = v; }
bool App::showGUI() { return state().m_showGUI; }
void App::setShowGUI(bool v) { state().m_showGUI = v; }

bool App::dataNetwork() { return kelp::Application::internetReachability() == 1; }
int32_t App::networkState() { return kelp::Application::internetReachability(); }

std::string App::deviceUniqueIdentifier() {
    // The engine is asked only while no identifier is stored. One set earlier, for example by the
    // host's answer, takes precedence, and the result is kept for later reads.
    if (isBlank(state().m_deviceUniqueIdentifier)) state().m_deviceUniqueIdentifier = kelp::Application::deviceUniqueIdentifier();
    kelp::Log::Info("设备唯一ID： " + state().m_deviceUniqueIdentifier);
    return state().m_deviceUniqueIdentifier;
}
void App::setDeviceUniqueIdentifier(std::string v) { state().m_deviceUniqueIdentifier = std::move(v); }

std::string App::token() {
    // Without a token the device identifier serves as one and is stored. If the identifier changes
    // after that first read, the token keeps the old value until setToken is called; setting a
    // blank token makes the next read fall back again.
    if (isBlank(state().m_token)) state().m_token = deviceUniqueIdentifier();
    return state().m_token;
}
void App::setToken(std::string v) { state().m_token = std::move(v); }

std::string App::deviceId() { return Util::GetDeviceUniqueIdentifier(); }
std::string App::deviceBrand() { return kelp::Application::deviceModel(); }

} // namespace Framework
