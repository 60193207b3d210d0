#include "scriptapi/LuaHelperApp.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "engine/core/Utf16.h"
#include "engine/core/Utf8.h"
#include "engine/host/Application.h"
#include "engine/ui/LogViewer.h"
#include "event/Schedule.h"
#include "io/ManifestMappingConfig.h"
#include "shell/App.h"
#include "shell/Debugger.h"
#include "shell/ManifestSignature.h"
#include "shell/PathUtil.h"
#include "shell/Util.h"

namespace fs = std::filesystem;
using Framework::PathUtil;
using Framework::Util;
using kelp::Utf16;

namespace {

// An empty text counts as blank too. The unsigned char parameter matters because isspace is
// undefined for negative values other than EOF.
bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// White space as the platform's Split knows it (ASCII and the common Unicode spaces).
bool isSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

void removeAll(std::string& s, std::string_view what) {
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos)) s.erase(pos, what.size());
}

} // namespace

// --- Application ---

bool LuaHelperApp::isEditor() { return false; }
std::string LuaHelperApp::persistentDataPath() { return PathUtil::persistentDataPath(); }
int32_t LuaHelperApp::targetFrameRate() { return kelp::Application::targetFrameRate(); }
void LuaHelperApp::setTargetFrameRate(int32_t fps) { kelp::Application::setTargetFrameRate(fps); }
void LuaHelperApp::Quit() { kelp::Application::Quit(); }
void LuaHelperApp::OpenURL(std::string_view url) { kelp::Application::OpenURL(url); }
void LuaHelperApp::ShowReporter() { kelp::LogViewer::instance()->Show(); }
std::string LuaHelperApp::GetAllLog() { return Framework::Debugger::GetAllLog(); }
std::string LuaHelperApp::GetProfilerData() { return {}; }

void LuaHelperApp::OpenMemoryCheck(float time, float) {
    static const std::function<void()> check = [] {};
    Framework::Event::Schedule::instance().ScheduleUpdate(check, time, -1.0f);
}

void LuaHelperApp::AtlasRequested() {}

// --- Files ---

void LuaHelperApp::DeleteFileOrDirectory(std::string_view path) {
    fs::path p(PathUtil::ResolveUnderPersistent(path));
    if (fs::is_directory(p)) fs::remove_all(p);
    else if (fs::exists(fs::symlink_status(p))) fs::remove(p);
}

std::string LuaHelperApp::GetFileNameWithoutExtension(std::string_view path) { return PathUtil::GetFileNameWithoutExtension(path); }
std::string LuaHelperApp::Combine(std::string_view path1, std::string_view path2) { return PathUtil::Combine(path1, path2); }

bool LuaHelperApp::FileExists(std::string_view path) {
    std::string p(path);
    // Drops the prefix wherever it occurs: "assets/ui/a.lua" is looked up as "ui/a.lua". If
    // nothing remains the answer is false, and a directory is not counted as a file either.
    removeAll(p, "assets/");
    if (p.empty()) return false;
    return fs::is_regular_file(PathUtil::ResolveUnderPersistent(p));
}

std::string LuaHelperApp::GetMD5(std::string_view path) {
    if (path.empty()) return {};
    return Util::GetMD5(PathUtil::ResolveUnderPersistent(path));
}

void LuaHelperApp::WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes) {
    Util::WriteAllBytes(PathUtil::ResolveUnderPersistent(path), bytes);
}

// --- Manifests ---

void LuaHelperApp::UpdateManifestConfig(std::string_view text, const std::optional<std::string>& signature) {
    const auto& info = Framework::App::info();
    if (info && !info->manifestPublicKey().empty()) {
        std::string why = "no signature was given";
        if (!signature || !Framework::ManifestSignature::Verify(text, *signature, info->manifestPublicKey(), why))
            throw std::runtime_error("UpdateManifestConfig: " + why + "; nothing is installed");
    }
    auto manifest = Framework::IO::ManifestConfig::FromJson(text);
    Framework::App::setManifest(manifest);
    Framework::App::setAssetVersion(manifest->assetVersion());
}

std::shared_ptr<Framework::IO::ManifestConfig> LuaHelperApp::StringToManifestConfig(std::string_view text) {
    // Only parses; the manifest held by App stays as it is.
    return Framework::IO::ManifestConfig::FromJson(text);
}

void LuaHelperApp::UpdateManifestMappingConfig(std::string_view text) {
    Framework::App::setManifestMapping(Framework::IO::ManifestMappingConfig::FromJson(text));
}

// --- Text ---

std::optional<std::string> LuaHelperApp::TextFormat(const std::optional<std::string>& str, const std::vector<FormatValue>& args) {
    // Absent or blank text comes back unchanged and its arguments are ignored; other text can
    // throw from the formatter.
    if (!str || blank(*str)) return str;
    return CompositeFormat::Format(*str, args);
}

kelp::Vector2 LuaHelperApp::Beizier(kelp::Vector2 start, kelp::Vector2 mid, kelp::Vector2 end, float t) {
    float u = 1 - t;
    // Quadratic Bezier curve: the weights sum to 1, and t = 0.5 gives 0.25, 0.5 and 0.25. t is not
    // clamped, so values outside 0 to 1 run past the end points.
    return start * (u * u) + mid * (2 * u * t) + end * (t * t);
}

int32_t LuaHelperApp::Length(const std::optional<std::string>& str) {
    if (!str) return 0;
    // Counts UTF-16 units, not bytes: "é" is 1, and a character beyond U+FFFF is 2.
    return static_cast<int32_t>(Utf16::FromUtf8(*str).size());
}

std::optional<std::string> LuaHelperApp::Substring(const std::optional<std::string>& str, int32_t startIndex, int32_t length) {
    // Returned before the range check, so an empty text accepts any start and length.
    if (!str || str->empty()) return str;
    std::u16string units = Utf16::FromUtf8(*str);
    // Negatives are ruled out before the casts, which would make them huge, and adding as size_t
    // avoids int32_t overflow. A start at the very end with length 0 is valid and gives an empty
    // text.
    if (startIndex < 0 || length < 0 || static_cast<size_t>(startIndex) + static_cast<size_t>(length) > units.size())
        throw std::out_of_range("Substring: startIndex " + std::to_string(startIndex) + " and length " +
                                std::to_string(length) + " do not lie within a text of " + std::to_string(units.size()) +
                                " characters");
    return Utf16::ToUtf8(std::u16string_view(units).substr(static_cast<size_t>(startIndex), static_cast<size_t>(length)));
}

bool LuaHelperApp::StartsWith(const std::optional<std::string>& str, const std::optional<std::string>& start) {
    // False when either side is absent; an empty start matches any present text.
    return str && start && str->starts_with(*start);
}

bool LuaHelperApp::EndsWith(const std::optional<std::string>& str, const std::optional<std::string>& start) {
    return str && start && str->ends_with(*start);
}

bool LuaHelperApp::Contains(const std::optional<std::string>& str, const std::optional<std::string>& start) {
    return str && start && str->find(*start) != std::string::npos;
}

std::vector<std::string> LuaHelperApp::Split(const std::optional<std::string>& str, const std::vector<char32_t>& separator) {
    std::vector<std::string> pieces;
    if (!str) return pieces;
    std::string_view s = *str;
    size_t pieceStart = 0;
    for (size_t i = 0; i < s.size();) {
        size_t at = i;
        // Decoding moves i past the character, so at is where the piece ends and i where the next
        // begins, even for separators of several bytes.
        char32_t c = kelp::DecodeUtf8(s, i);
        // An empty separator list means splitting at white space.
        bool cut = separator.empty() ? isSpace(c) : std::find(separator.begin(), separator.end(), c) != separator.end();
        if (!cut) continue;
        pieces.emplace_back(s.substr(pieceStart, at - pieceStart));
        pieceStart = i;
    }
    // The remainder is added even when empty: "a,,b" cut at ',' gives "a", "" and "b", "a," ends
    // with an empty piece, and an empty text gives one empty piece.
    pieces.emplace_back(s.substr(pieceStart));
    return pieces;
}

void LuaHelperApp::SetClipboardData(std::string_view data) { kelp::Application::setClipboard(std::string(data)); }
