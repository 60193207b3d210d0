// Script binding of LuaHelperApp: application, stored settings, files, manifests and text, in the
// global LuaHelper table.
#include "engine/lua/Binding.h"
#include "engine/lua/SharedBox.h"
#include "io/IO_lua.h"
#include "scriptapi/LuaHelperApp.h"
#include "scriptapi/ScriptBindings.h"
#include "shell/CompositeFormat_lua.h"
#include "shell/Util.h"

namespace {

namespace lua = kelp::lua;

std::optional<std::string> textFormat(std::optional<std::string> str, lua::Varargs values) {
    std::vector<FormatValue> args;
    args.reserve(values.size());
    for (const lua::Value& v : values) args.push_back(ScriptBindings::FormatValueOf(v));
    return LuaHelperApp::TextFormat(str, args);
}

// Split(str) without separators splits on white space.
std::vector<std::string> split(std::optional<std::string> str, std::optional<std::vector<char32_t>> separator) {
    // LuaHelperApp::Split has no default argument and reads an empty list as white space, so a
    // missing list is replaced by an empty one. Leaving the separators out and passing an empty
    // table therefore give the same pieces.
    return LuaHelperApp::Split(str, separator.value_or(std::vector<char32_t>{}));
}

} // namespace

void ScriptBindings::BindLuaHelperApp(lua::State& state) {
    using H = LuaHelperApp;
    using U = Framework::Util;
    lua::StaticClass(state, "LuaHelper", "The static functions scripts call for what they cannot do themselves.")
        // Application
        .staticProperty<&H::isEditor>("isEditor", "Always false.")
        .staticProperty<&H::persistentDataPath>("persistentDataPath", "The writable data folder.")
        .staticProperty<&H::targetFrameRate, &H::setTargetFrameRate>("targetFrameRate", "Frames per second aimed at.")
        .function<&H::Quit>("Quit", "Ends the run after the current frame.")
        .function<&H::OpenURL>("OpenURL", "Hands the address to the platform to open.")
        .function<&H::ShowReporter>("ShowReporter", "Opens the in-game log viewer.")
        .function<&H::GetAllLog>("GetAllLog", "Every captured log record as one text.")
        .function<&H::GetProfilerData>("GetProfilerData", "Always \"\".")
        .function<&H::OpenMemoryCheck>("OpenMemoryCheck", "A scheduler timer every `time` seconds without end; `size` is unused.")
        .function<&H::AtlasRequested>("AtlasRequested", "Does nothing.")
        // Stored settings (Util's)
        .function<&U::GetString>("GetString", "Stored text under the MD5 of `key`, or `defaultValue`.")
        .function<&U::GetInt>("GetInt", "Stored integer, or `defaultValue`.")
        .function<&U::GetFloat>("GetFloat", "Stored number, or `defaultValue`.")
        .function<&U::GetBool>("GetBool", "True only for a stored \"True\".")
        .function<&U::SetString>("SetString", "Stores a text.")
        .function<&U::SetInt>("SetInt", "Stores an integer.")
        .function<&U::SetFloat>("SetFloat", "Stores a number.")
        .function<&U::SetBool>("SetBool", "Stores \"True\" or \"False\".")
        .function<&U::DeleteKey>("DeleteKey", "Removes one stored setting.")
        .function<&U::DeleteAll>("DeleteAll", "Empties the whole store.")
        .function<&U::Save>("Save", "Writes the store to disk.")
        // Files
        .function<&H::DeleteFileOrDirectory>("DeleteFileOrDirectory",
                                            "Deletes a folder with its content, or a file, inside the writable data folder "
                                            "(absolute or relative path); a path outside it is an error.")
        .function<&H::GetFileNameWithoutExtension>("GetFileNameWithoutExtension", "Last path segment without its extension.")
        .function<&H::Combine>("Combine", "Joins two paths (`path2` alone when rooted).")
        .function<&H::FileExists>("FileExists", "Whether a file exists at `path` (\"assets/\" removed) below the writable data folder.")
        .function<&H::GetMD5>("GetMD5", "MD5 hex of the file at `path` below the writable data folder; \"\" when absent.")
        .function<&H::WriteAllBytes>("WriteAllBytes", "Writes the string's bytes to `path` below the writable data folder.")
        // Manifests
        .function<&H::UpdateManifestConfig>("UpdateManifestConfig", "UpdateManifestConfig(text, signature?): parses and installs a manifest; sets App.assetVersion. With AppInfo.manifestPublicKey set, only a text whose signature verifies.")
        .function<&H::StringToManifestConfig>("StringToManifestConfig", "Parses a manifest without installing it.")
        .function<&H::UpdateManifestMappingConfig>("UpdateManifestMappingConfig", "Parses and installs an asset mapping.")
        // Text
        .function<&textFormat>("TextFormat", "Composite formatting: {0}, {1,8}, {2:F2} replaced by the values.")
        .function<&H::Beizier>("Beizier", "The quadratic Bezier point of `start`, `mid`, `end` at `t`.")
        .function<&H::Length>("Length", "Length in UTF-16 code units; 0 for nil.")
        .function<&H::Substring>("Substring", "`length` UTF-16 units from the zero-based `startIndex`.")
        .function<&H::StartsWith>("StartsWith", "Whether `str` begins with `start`; false for nil.")
        .function<&H::EndsWith>("EndsWith", "Whether `str` ends with `start`; false for nil.")
        .function<&H::Contains>("Contains", "Whether `start` occurs in `str`; false for nil.")
        .function<&split>("Split", "Pieces between any of the separator characters (a string or a table of them); none: white space.")
        .function<&H::SetClipboardData>("SetClipboardData", "Puts the text on the clipboard.");
}
