// Const: the shell's shared constants and the render layer constants.
#pragma once

namespace Framework {

// Compile-time constants used without an instance. The texts are C string literals, so == between
// two of them compares addresses; wrap one in std::string or std::string_view to compare the
// characters.
struct Const {
    static constexpr const char* NAME = "name";
    static constexpr const char* PRODUCT_NAME = "productName";
    static constexpr const char* BUNDLE_IDENTIFIER = "bundleIdentifier";
    static constexpr const char* VERSION = "version";
    static constexpr const char* INNERVERSION = "innerVersion";
    static constexpr const char* ASSETVERSION = "assetVersion";
    static constexpr const char* BUNDLE_VERSION_CODE = "bundleVersionCode";
    static constexpr const char* SCRIPTING_DEFINE_SYMBOLS = "scriptingDefineSymbols";
    // Written with a capital U, so it does not match the "url" key that AppInfoJson.cpp accepts.
    static constexpr const char* URL = "Url";
    static constexpr const char* OPEN_GUIDE = "openGuide";
    static constexpr const char* OPEN_UPDATE = "openUpdate";
    // The record's JSON key for its level is "logType"; this spelling would be refused there as
    // unknown.
    static constexpr const char* LOGLEVEL = "logLevel";
    static constexpr const char* AB_MODE = "abMode";
    static constexpr const char* AB_LUA = "abLua";
    static constexpr const char* ANDROID_PLATFORM_NAME = "androidPlatformName";
    static constexpr const char* IOS_PLATFORM_NAME = "iOSPlatformName";
    static constexpr const char* DEFAULT_PLATFORM_NAME = "defaultPlatformName";
    // App::Update looks up the download address under this exact text, so editing it changes the
    // key that the server's JSON must carry.
    static constexpr const char* NEWVERSIONDOWNLOADURL = "newVersionDownloadUrl";
    static constexpr const char* OPENUI = "openUI";
    static constexpr const char* CLOSEUI = "closeUI";
    static constexpr const char* ONENABLE = "onEnable";
    static constexpr const char* START = "start";
    static constexpr const char* FIXEDUPDATE = "fixedUpdate";
    static constexpr const char* UPDATE = "update";
    static constexpr const char* LATEUPDATE = "lateUpdate";
    static constexpr const char* ONDISABLE = "onDisable";
    static constexpr const char* ONDESTROY = "onDestroy";
    // The closing slash belongs to the prefix, here and in the next two, so a relative name is
    // appended directly.
    static constexpr const char* LOADUI = "res/ui/prefab/";
    static constexpr const char* LOADLUA = "res/lua/";
    static constexpr const char* LOADCONF = "res/conf/";
    static constexpr int MAX_LOADER = 6;
    static constexpr const char* ASSETBUNDLEVARIANT = "ostra3d";
    static constexpr const char* UI_ROOT = "UIRoot";
    static constexpr const char* UI_MAIN = "UIMain";
    // {0} is a placeholder to replace before use: 7 gives "version_V7.json". REMOTE_DIRECTORY has
    // a lower-case v, giving "v7", which matters where paths are case-sensitive.
    static constexpr const char* REMOTEVERSION = "version_V{0}.json";
    static constexpr const char* SANDBOX_VERSION = "SandboxVersion";
    static constexpr const char* REMOTE_DIRECTORY = "v{0}";
    // Must stay above UI_INTERVAL_SORTINGORDER, or the assertion in Const.cpp stops the build.
    static constexpr int UI_START_SORTINGORDER = 2000;
    static constexpr int UI_INTERVAL_SORTINGORDER = 200;
    static constexpr int POOL_GC_TIME = 180;
    static constexpr int UNLOAD_CHECK_TIME = 5;
    static constexpr int UNLOAD_TIME = 30;
};

namespace Constant {
// Holds the layer's name as text, while the global enum Layers holds numbers: Constant::Layers::UI
// is "UI" and ::Layers::UI is 5. Inside namespace Constant, plain Layers means this struct.
struct Layers {
    static constexpr const char* UI = "UI";
};
} // namespace Constant

} // namespace Framework

// Render layer numbers.
enum class Layers : int { UI = 5, HIDE = 31 };
