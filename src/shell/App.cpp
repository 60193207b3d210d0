#include "shell/App.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "shell/Const.h"
#include "shell/Util.h"
#include "singleton/StaticSlots.h"

namespace Framework {

std::shared_ptr<AppInfo> App::m_info = std::make_shared<AppInfo>();
std::shared_ptr<IO::ManifestConfig> App::m_manifest = std::make_shared<IO::ManifestConfig>();
std::shared_ptr<IO::ManifestMappingConfig> App::m_manifestMapping = std::make_shared<IO::ManifestMappingConfig>(true);
std::string App::m_assetDir;
std::string App::m_address;
std::string App::m_newVersionDownloadUrl;
std::string App::m_newVersionContent;
std::string App::m_token;
std::string App::m_deviceUniqueIdentifier;
std::string App::m_nextState;
std::string App::m_host;
int32_t App::m_port = 0;
bool App::m_showGUI = false;

namespace {

bool isBlank(const std::string& s) {
    return s.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

// The text form of a JSON value: objects and arrays give their compact JSON text.
std::string textOf(const nlohmann::ordered_json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return {};
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return v.dump();
}

} // namespace

void App::Init(std::shared_ptr<AppInfo> data) {
    if (!data) data = std::make_shared<AppInfo>();
    data->m_abMode = true;
    data->m_abLua = true;
    m_info = std::move(data);
    m_address = m_info->m_url;
    Framework::Singleton::StaticSlots::Register(&App::ResetForTests);
}

void App::Update(std::string_view jsonText) {
    // Ordered, so a nested value keeps its keys in the order sent.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("App.Update: the text is not a JSON object");
    struct { const char* key; std::string* field; } targets[] = {
        {"assetDir", &m_assetDir},
        {"upgradeContent", &m_newVersionContent},
        {Const::NEWVERSIONDOWNLOADURL, &m_newVersionDownloadUrl},
    };
    for (auto& [key, field] : targets)
        if (auto it = j.find(key); it != j.end()) *field = textOf(*it);
}

const std::shared_ptr<AppInfo>& App::info() { return m_info; }

const std::string& App::productName() { return kelp::Application::productName(); }
const std::string& App::innerVersion() { return kelp::Application::version(); }
const std::string& App::version() { return kelp::Application::version(); }
const std::string& App::assetVersion() { return m_info->m_assetVersion; }
void App::setAssetVersion(std::string v) { m_info->m_assetVersion = std::move(v); }
const std::string& App::url() { return m_info->m_url; }
void App::setUrl(std::string v) { m_info->m_url = std::move(v); }
const std::string& App::dns() { return m_info->m_dns; }
void App::setDns(std::string v) { m_info->m_dns = std::move(v); }
bool App::openGuide() { return m_info->m_openGuide; }
bool App::openUpdate() { return m_info->m_openUpdate; }
bool App::gm() { return m_info->m_gm; }
int32_t App::logType() { return m_info->m_logType; }
bool App::abMode() { return m_info->m_abMode; }
bool App::abLua() { return m_info->m_abLua; }
bool App::debugMode() { return m_info->m_debugMode; }
bool App::checkMode() { return m_info->m_checkMode; }
const std::string& App::channel() { return m_info->m_channel; }
std::string App::platformTag() { return Util::GetPlatform(); }
const std::string& App::scriptingDefineSymbols() { return m_info->m_scriptingDefineSymbols; }

const std::shared_ptr<IO::ManifestConfig>& App::manifest() { return m_manifest; }
void App::setManifest(std::shared_ptr<IO::ManifestConfig> v) {
    m_manifest = v ? std::move(v) : std::make_shared<IO::ManifestConfig>();
}
const std::shared_ptr<IO::ManifestMappingConfig>& App::manifestMapping() { return m_manifestMapping; }
void App::setManifestMapping(std::shared_ptr<IO::ManifestMappingConfig> v) {
    m_manifestMapping = v ? std::move(v) : std::make_shared<IO::ManifestMappingConfig>();
}

const std::string& App::assetDir() { return m_assetDir; }
const std::string& App::address() { return m_address; }
const std::string& App::newVersionDownloadUrl() { return m_newVersionDownloadUrl; }
const std::string& App::newVersionContent() { return m_newVersionContent; }
std::string App::platform() { return kelp::Application::platform(); }

const std::string& App::nextState() { return m_nextState; }
void App::setNextState(std::string v) { m_nextState = std::move(v); }
const std::string& App::host() { return m_host; }
void App::setHost(std::string v) { m_host = std::move(v); }
int32_t App::port() { return m_port; }
void App::setPort(int32_t v) { m_port = v; }
bool App::showGUI() { return m_showGUI; }
void App::setShowGUI(bool v) { m_showGUI = v; }

bool App::dataNetwork() { return kelp::Application::internetReachability() == 1; }
int32_t App::networkState() { return kelp::Application::internetReachability(); }

std::string App::deviceUniqueIdentifier() {
    if (isBlank(m_deviceUniqueIdentifier)) m_deviceUniqueIdentifier = kelp::Application::deviceUniqueIdentifier();
    kelp::Log::Info("设备唯一ID： " + m_deviceUniqueIdentifier);
    return m_deviceUniqueIdentifier;
}
void App::setDeviceUniqueIdentifier(std::string v) { m_deviceUniqueIdentifier = std::move(v); }

std::string App::token() {
    if (isBlank(m_token)) m_token = deviceUniqueIdentifier();
    return m_token;
}
void App::setToken(std::string v) { m_token = std::move(v); }

std::string App::deviceId() { return Util::GetDeviceUniqueIdentifier(); }
std::string App::deviceBrand() { return kelp::Application::deviceModel(); }

void App::ResetForTests() {
    m_info = std::make_shared<AppInfo>();
    m_manifest = std::make_shared<IO::ManifestConfig>();
    m_manifestMapping = std::make_shared<IO::ManifestMappingConfig>(true);
    for (std::string* s : {&m_assetDir, &m_address, &m_newVersionDownloadUrl, &m_newVersionContent, &m_token,
                           &m_deviceUniqueIdentifier, &m_nextState, &m_host})
        s->clear();
    m_port = 0;
    m_showGUI = false;
}

} // namespace Framework
