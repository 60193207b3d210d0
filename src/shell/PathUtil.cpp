#include "shell/PathUtil.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/host/Application.h"
#include "engine/host/Settings.h"
#include "shell/Util.h"

namespace fs = std::filesystem;

namespace Framework {
namespace {

// Continues behind the inserted text, so a replacement that contains the search text is not
// replaced again without end. The search text must not be empty, as it would match at every
// position and the loop would not finish.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// Accepts both separators and a drive letter on every platform, so "C:x" counts as rooted even
// though it has no slash.
bool isRooted(std::string_view p) {
    return !p.empty() && (p[0] == '/' || p[0] == '\\' || (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))));
}

// Empty when the path ends in a separator.
std::string_view lastSegment(std::string_view path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// `absolute` with every symbolic link resolved, as the file system would follow them, including
// links whose target does not exist yet (a write would create that target).
std::filesystem::path resolveLinks(const std::filesystem::path& absolute) {
    std::vector<fs::path> pending;
    auto push = [&pending](const fs::path& p) {
        const fs::path relative = p.relative_path();
        std::vector<fs::path> parts(relative.begin(), relative.end());
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) pending.push_back(*it);
    };
    push(absolute);
    fs::path current = absolute.root_path();
    for (int links = 0; !pending.empty();) {
        fs::path part = std::move(pending.back());
        pending.pop_back();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current.parent_path();
            continue;
        }
        fs::path next = current / part;
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(next, ec))) {
            current = std::move(next);
            continue;
        }
        fs::path target = fs::read_symlink(next, ec);
        if (ec || ++links > 40) throw std::invalid_argument("path \"" + next.string() + "\" has too many or unreadable symbolic links");
        if (target.is_absolute()) current = target.root_path();
        push(target);
    }
    return current;
}

bool isArchivePlatform(const std::string& platform) { return platform == "Android" || platform == "WebGL"; }

} // namespace

std::string PathUtil::dataPath() { return GetPath(kelp::Application::dataPath()); }
std::string PathUtil::streamingAssetsPath() { return GetPath(kelp::Application::streamingAssetsPath()); }
std::string PathUtil::persistentDataPath() { return GetPath(kelp::Application::persistentDataPath()); }

// The replacement brings its own slash, so the platform name is appended directly: "/p/Assets"
// becomes "/p/ServerData/" and then "/p/ServerData/Android".
std::string PathUtil::serverDataPath() {
    std::string p = dataPath();
    replaceAll(p, "Assets", "ServerData/");
    return p + Util::GetPlatform();
}

std::string PathUtil::manifestConfigPath() { return dataPath() + "/Manifest.json"; }
std::string PathUtil::manifestMappingConfigPath() { return dataPath() + "/ManifestMapping.json"; }
std::string PathUtil::versionConfigPath() { return "Assets/LaunchConfig.asset"; }

std::string PathUtil::persistentDataUrl() {
    std::string platform = kelp::Application::platform();
    std::string dir = persistentDataPath();
    const char* prefix = isArchivePlatform(platform) ? "jar:file://" : platform == "iOS" ? "file://" : "file:///";
    // A rooted folder already brings its first '/'.
    if (std::string_view(prefix) == "file:///" && isRooted(dir) && dir[0] == '/') prefix = "file://";
    return prefix + dir + "/";
}

std::string PathUtil::streamingAssetsUrl() {
    std::string dir = streamingAssetsPath() + "/";
    return isArchivePlatform(kelp::Application::platform()) ? dir : "file://" + dir;
}

// The test is for the bare prefix "http", not a full scheme. "assets/" is matched in lower case
// and removed wherever it occurs: "assets/res/a.bytes" is looked up as "res/a.bytes".
std::string PathUtil::GetRealUrl(std::string_view path) {
    if (path.starts_with("http")) return std::string(path);
    std::string p(path);
    replaceAll(p, "assets/", "");
    std::string writable = Combine(persistentDataPath(), p);
    std::error_code ec;
    // With the error code overload, a file that cannot be examined counts as absent and does not
    // throw. The packaged path returned next is not checked for existence.
    if (std::filesystem::is_regular_file(writable, ec)) return writable;
    return Combine(streamingAssetsPath(), p);
}

std::string PathUtil::GetPath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    return p;
}

std::string PathUtil::Combine(std::string_view path1, std::string_view path2) {
    // Also guards out.back() below, which needs a non-empty first part.
    if (isRooted(path2) || path1.empty()) return std::string(path2);
    if (path2.empty()) return std::string(path1);
    std::string out(path1);
    if (out.back() != '/' && out.back() != '\\') out += '/';
    out += path2;
    return out;
}

std::string PathUtil::GetPathName(std::string_view path) { return std::string(lastSegment(path)); }

// Cuts at the last dot of the last segment: "res/a.tar.gz" gives "a.tar", and a name like ".cfg"
// gives an empty string.
std::string PathUtil::GetFileNameWithoutExtension(std::string_view path) {
    std::string_view name = lastSegment(path);
    size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string PathUtil::GetExtension(std::string_view path) {
    std::string_view name = lastSegment(path);
    size_t dot = name.rfind('.');
    // A name that ends in its only dot, such as "file.", has no extension either.
    if (dot == std::string_view::npos || dot + 1 == name.size()) return "";
    return std::string(name.substr(dot));
}

std::string PathUtil::ResolveUnderPersistent(std::string_view path) {
    auto refuse = [&](const std::string& why) {
        throw std::invalid_argument("path \"" + std::string(path) + "\" " + why);
    };
    if (path.empty()) refuse("is empty");
    if (path.find('\0') != std::string_view::npos) refuse("contains a NUL byte");
    std::string rootText = persistentDataPath();
    if (rootText.empty()) throw std::invalid_argument("the writable data folder is not set");
    fs::path given(GetPath(path));
    // Rooted on another system (a drive letter on this one): never inside the folder.
    if (isRooted(path) && !given.is_absolute()) refuse("leaves the writable data folder");
    fs::path root = resolveLinks(fs::absolute(rootText));
    fs::path real = resolveLinks(given.is_absolute() ? given : fs::absolute(rootText) / given);
    fs::path rel = real.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") refuse("leaves the writable data folder");
    if (rel == ".") refuse("is the writable data folder itself");
    if (const std::string& store = kelp::Settings::path(); !store.empty()) {
        fs::path storeReal = resolveLinks(fs::absolute(store));
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            fs::path inside = fs::path(storeReal.string() + suffix).lexically_relative(real);
            if (!inside.empty() && *inside.begin() != "..") refuse("is or holds the settings store");
        }
    }
    return real.generic_string();
}

} // namespace Framework
