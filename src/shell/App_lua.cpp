// Script binding of App (the global App table): the process-wide state of the shell.
#include "engine/lua/Binding.h"
#include "io/IO_lua.h"
#include "shell/ShellBase_lua.h"
#include "shell/App.h"

void ScriptBindings::BindApp(kelp::lua::State& state) {
    using Framework::App;
    // Apart from Update, every entry is a property, read without call syntax even where the getter
    // does work, as deviceUniqueIdentifier does with its log line and token with its fallback.
    // assetDir and newVersionDownloadUrl have no setter, so a script changes them through Update.
    // address has none either: it is a separate property from url, filled when App::Init runs. The
    // abMode and abLua descriptions rest on Init forcing both flags on, since a fresh AppInfo
    // starts with them false.
    kelp::lua::StaticClass(state, "App", "Process-wide state: configuration, manifests, server settings, device facts.")
        .function<&App::Update>("Update", "Applies a server-sent JSON object (\"assetDir\", \"upgradeContent\", "
                                          "\"newVersionDownloadUrl\"); an error when it is not one.")
        .staticProperty<&App::productName>("productName", "The package's product name.")
        .staticProperty<&App::innerVersion>("innerVersion", "The package's version.")
        .staticProperty<&App::version>("version", "The package's version.")
        .staticProperty<&App::assetVersion, &App::setAssetVersion>("assetVersion", "Version of the asset set in use.")
        .staticProperty<&App::url, &App::setUrl>("url", "Server address setting.")
        .staticProperty<&App::dns, &App::setDns>("dns", "DNS setting for scripts.")
        .staticProperty<&App::openGuide>("openGuide", "Switch for scripts.")
        .staticProperty<&App::openUpdate>("openUpdate", "Switch for scripts.")
        .staticProperty<&App::gm>("gm", "Switch for scripts.")
        .staticProperty<&App::logType>("logType", "Log level handed to log capture.")
        .staticProperty<&App::abMode>("abMode", "Assets come from archives (always true).")
        .staticProperty<&App::abLua>("abLua", "Scripts come from archives, byte-complemented (always true).")
        .staticProperty<&App::debugMode>("debugMode", "Switch for scripts.")
        .staticProperty<&App::checkMode>("checkMode", "Switch for scripts.")
        .staticProperty<&App::channel>("channel", "Distribution channel name.")
        .staticProperty<&App::platformTag>("platformTag", "\"Android\".")
        .staticProperty<&App::scriptingDefineSymbols>("scriptingDefineSymbols", "Symbols defined as globals, ';'-separated.")
        .staticProperty<&App::manifest, &App::setManifest>("manifest", "The resource manifest (ManifestConfig).")
        .staticProperty<&App::manifestMapping, &App::setManifestMapping>("manifestMapping",
                                                                        "The asset mapping (ManifestMappingConfig).")
        .staticProperty<&App::assetDir>("assetDir", "Asset folder name set by Update.")
        .staticProperty<&App::address>("address", "Server address, copied from url at start.")
        .staticProperty<&App::newVersionDownloadUrl>("newVersionDownloadUrl", "Download address of a new package.")
        .staticProperty<&App::newVersionContent>("newVersionContent", "Text describing the new version.")
        .staticProperty<&App::platform>("platform", "The engine's name of the running platform.")
        .staticProperty<&App::nextState, &App::setNextState>("nextState", "Free slot: name of the next state.")
        .staticProperty<&App::host, &App::setHost>("host", "Free slot: server host.")
        .staticProperty<&App::port, &App::setPort>("port", "Free slot: server port.")
        .staticProperty<&App::showGUI, &App::setShowGUI>("showGUI", "Draw the diagnostic overlay.")
        .staticProperty<&App::dataNetwork>("dataNetwork", "True on the carrier data network.")
        .staticProperty<&App::networkState>("networkState", "0 none, 1 carrier data, 2 local area network.")
        .staticProperty<&App::deviceUniqueIdentifier, &App::setDeviceUniqueIdentifier>(
            "deviceUniqueIdentifier", "The device identifier (each read logs \"设备唯一ID： \" and the value).")
        .staticProperty<&App::token, &App::setToken>("token", "Token; falls back to the device identifier.")
        .staticProperty<&App::deviceId>("deviceId", "The identifier in 8-4-4-4-12 form.")
        .staticProperty<&App::deviceBrand>("deviceBrand", "The device model.");
}
