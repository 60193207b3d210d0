/*
 * Classifies entries purely by name and derives object names from them, without looking at
 * content.
 */
#include "engine/asset/AssetKind.h"

#include <utility>

namespace kelp {
namespace {

// A dot before the last slash belongs to a folder: "v1.2/readme" has its dot at 2 and slash at 4,
// so the result is empty.
std::string_view extensionOf(std::string_view name) {
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return name.substr(dot);
}

} // namespace

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsSpriteSettings(std::string_view name) {
    std::string lower = ToLowerAscii(name);
    // The suffix is 9 characters long, so a name that is nothing but the suffix does not count.
    return lower.size() > 9 && lower.ends_with(".png.json");
}

AssetKind KindOfAsset(std::string_view name) {
    // Must come before the table, where "x.png.json" would match ".json" and become Text.
    if (IsSpriteSettings(name)) return AssetKind::Unknown;
    static const std::pair<std::string_view, AssetKind> kinds[] = {
        {".bytes", AssetKind::Text},     {".txt", AssetKind::Text},       {".json", AssetKind::Text},
        {".png", AssetKind::Image},      {".prefab", AssetKind::Template}, {".mat", AssetKind::Material},
        {".shader", AssetKind::Shader},  {".ttf", AssetKind::Font},       {".otf", AssetKind::Font},
        {".asset", AssetKind::Data},     {".scene", AssetKind::Scene},    {".skeleton", AssetKind::Skeleton}};
    std::string ext = ToLowerAscii(extensionOf(name));
    for (auto& [e, k] : kinds)
        if (ext == e) return k;
    return AssetKind::Unknown;
}

std::string AssetObjectName(std::string_view name) {
    size_t slash = name.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // Only the last extension goes: "res/a.b.png" gives "a.b". A leading dot is kept, so ".txt"
    // stays ".txt" instead of becoming empty.
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

} // namespace kelp
