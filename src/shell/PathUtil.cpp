#include "shell/PathUtil.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "engine/host/Application.h"
#include "shell/Util.h"

namespace fs = std::filesystem;

namespace Framework {
namespace {

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

bool isRooted(std::string_view p) {
    return !p.empty() && (p[0] == '/' || p[0] == '\\' || (p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]))));
}

std::string_view lastSegment(std::string_view path) {
    size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool isArchivePlatform(const std::string& platform) { return platform == "Android" || platform == "WebGL"; }

} // namespace

std::string PathUtil::dataPath() { return GetPath(kelp::Application::dataPath()); }
std::string PathUtil::streamingAssetsPath() { return GetPath(kelp::Application::streamingAssetsPath()); }
std::string PathUtil::persistentDataPath() { return GetPath(kelp::Application::persistentDataPath()); }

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

std::string PathUtil::GetRealUrl(std::string_view path) {
    if (path.starts_with("http")) return std::string(path);
    std::string p(path);
    replaceAll(p, "assets/", "");
    std::string writable = Combine(persistentDataPath(), p);
    std::error_code ec;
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
    if (isRooted(path2) || path1.empty()) return std::string(path2);
    if (path2.empty()) return std::string(path1);
    std::string out(path1);
    if (out.back() != '/' && out.back() != '\\') out += '/';
    out += path2;
    return out;
}

std::string PathUtil::GetPathName(std::string_view path) { return std::string(lastSegment(path)); }

std::string PathUtil::GetFileNameWithoutExtension(std::string_view path) {
    std::string_view name = lastSegment(path);
    size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string PathUtil::GetExtension(std::string_view path) {
    std::string_view name = lastSegment(path);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size()) return "";
    return std::string(name.substr(dot));
}

std::string PathUtil::ResolveUnderPersistent(std::string_view path) {
    auto refuse = [&](const char* why) {
        throw std::invalid_argument("path \"" + std::string(path) + "\" " + why);
    };
    if (path.empty()) refuse("is empty");
    if (path.find('\0') != std::string_view::npos) refuse("contains a NUL byte");
    if (isRooted(path)) refuse("is absolute; only paths below the writable data folder are allowed");
    std::string p = GetPath(path);
    for (size_t start = 0; start <= p.size();) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        if (std::string_view(p).substr(start, end - start) == "..") refuse("leaves the writable data folder");
        start = end + 1;
    }
    std::string root = persistentDataPath();
    if (root.empty()) throw std::invalid_argument("the writable data folder is not set");
    return Combine(root, p);
}

std::string PathUtil::WritablePath(std::string_view path) {
    fs::path p(GetPath(path));
    if (!p.is_absolute()) return ResolveUnderPersistent(path);
    std::string rootText = persistentDataPath();
    if (rootText.empty()) throw std::invalid_argument("the writable data folder is not set");
    fs::path root = fs::path(rootText).lexically_normal();
    fs::path normal = p.lexically_normal();
    fs::path rel = normal.lexically_relative(root);
    if (rel.empty() || rel == "." || *rel.begin() == "..")
        throw std::invalid_argument("path \"" + std::string(path) + "\" is not inside the writable data folder");
    return normal.generic_string();
}

} // namespace Framework
