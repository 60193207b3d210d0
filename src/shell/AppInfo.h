// AppInfo: the configuration record set on Launch in the start scene; App.Init installs it.
#pragma once

#include <cstdint>
#include <string>

namespace Framework {

class AppInfo {
public:
    const std::string& productName() const { return m_productName; }
    void setProductName(std::string v) { m_productName = std::move(v); }
    const std::string& assetVersion() const { return m_assetVersion; }
    void setAssetVersion(std::string v) { m_assetVersion = std::move(v); }
    const std::string& scriptingDefineSymbols() const { return m_scriptingDefineSymbols; }
    void setScriptingDefineSymbols(std::string v) { m_scriptingDefineSymbols = std::move(v); }
    const std::string& url() const { return m_url; }
    void setUrl(std::string v) { m_url = std::move(v); }
    const std::string& dns() const { return m_dns; }
    void setDns(std::string v) { m_dns = std::move(v); }
    bool openGuide() const { return m_openGuide; }
    void setOpenGuide(bool v) { m_openGuide = v; }
    bool openUpdate() const { return m_openUpdate; }
    void setOpenUpdate(bool v) { m_openUpdate = v; }
    bool gm() const { return m_gm; }
    void setGm(bool v) { m_gm = v; }
    int32_t logType() const { return m_logType; }
    void setLogType(int32_t v) { m_logType = v; }
    bool abMode() const { return m_abMode; }
    void setAbMode(bool v) { m_abMode = v; }
    bool abLua() const { return m_abLua; }
    void setAbLua(bool v) { m_abLua = v; }
    bool debugMode() const { return m_debugMode; }
    void setDebugMode(bool v) { m_debugMode = v; }
    bool checkMode() const { return m_checkMode; }
    void setCheckMode(bool v) { m_checkMode = v; }
    const std::string& channel() const { return m_channel; }
    void setChannel(std::string v) { m_channel = std::move(v); }
    // Seconds a raw-file read over http may take; 0 means no limit.
    int32_t rawFileTimeout() const { return m_rawFileTimeout; }
    void setRawFileTimeout(int32_t v) { m_rawFileTimeout = v < 0 ? 0 : v; }
    // Hex Ed25519 public key content updates must be signed with (LuaHelper.UpdateManifestConfig);
    // empty (the default, from the build setting KELP_MANIFEST_PUBLIC_KEY): no signature needed.
    const std::string& manifestPublicKey() const { return m_manifestPublicKey; }
    void setManifestPublicKey(std::string v) { m_manifestPublicKey = std::move(v); }
    // Platform bridge choice: "android", "editor", or "" (by whether a Java host runs).
    const std::string& sdk() const { return m_sdk; }
    void setSdk(std::string v) { m_sdk = std::move(v); }

private:
    // App reads and writes the fields directly, including the two flags that have to be forced on
    // when a record is installed.
    friend class App;

    std::string m_productName;
    std::string m_assetVersion;
    std::string m_scriptingDefineSymbols;
    std::string m_url;
    std::string m_dns;
    bool m_openGuide = false;
    bool m_openUpdate = false;
    bool m_gm = false;
    int32_t m_logType = 3;
    bool m_abMode = false;
    bool m_abLua = false;
    bool m_debugMode = false;
    bool m_checkMode = false;
    std::string m_channel;
    int32_t m_rawFileTimeout = 30;
    std::string m_manifestPublicKey = KELP_MANIFEST_PUBLIC_KEY;
    std::string m_sdk;
};

} // namespace Framework
