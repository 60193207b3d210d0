/*
 * Turns a relative path into a decoded asset: the path is checked, matched to a file, and the
 * file's normalized name looked up in the cache; on a miss, or when the cached main object has
 * died, the file is read and decoded again. The decoder gets Load back as its resolver, so one
 * resource can pull in others before it is cached itself. The cache and the set of files being
 * decoded belong to the current World, so each world loads its own objects.
 */
#include "engine/asset/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/asset/AssetDecoder.h"
#include "engine/asset/AssetKind.h"
#include "engine/core/Log.h"
#include "engine/host/Application.h"
#include "engine/core/World.h"

namespace kelp {
namespace {

namespace fs = std::filesystem;

// Files being decoded, so that a resource referring to itself does not recurse.
struct ResourceState {
    std::set<std::string> loading;
    std::map<std::string, DecodedAsset> cache;
};

std::set<std::string>& loading() { return World::current().get<ResourceState>().loading; }

std::map<std::string, DecodedAsset>& cache() { return World::current().get<ResourceState>().cache; }

bool readAll(const fs::path& p, std::vector<uint8_t>& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The file for `path`: the path itself, else the first asset file whose name is path + ext.
fs::path locate(const std::string& path) {
    fs::path base = fs::path(Resources::folder()) / path;
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return base;
    for (const char* ext : {".png", ".prefab", ".mat", ".shader", ".asset", ".bytes", ".txt", ".json", ".ttf", ".otf"}) {
        // The extension is appended, not exchanged: "ui/a.b" is tried as "ui/a.b.png".
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return {};
}

// Refuses paths that leave the resources folder.
bool safe(const std::string& path) {
    fs::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

} // namespace

std::string Resources::folder() { return Application::streamingAssetsPath() + "/Resources"; }

void Resources::UnloadAll() { cache().clear(); }

Ref<Object> Resources::Load(const std::string& path, const TypeInfo* type) {
    if (!safe(path)) return nullptr;
    fs::path file = locate(path);
    if (file.empty()) return nullptr;
    std::string key = file.lexically_normal().string();
    auto it = cache().find(key);
    if (it == cache().end() || !isAlive(it->second.main)) {
        // A file still being decoded further up the call stack gives null: when a.mat names b.mat
        // and b.mat names a.mat, the inner request for a.mat ends here.
        if (!loading().insert(key).second) return nullptr;
        std::vector<uint8_t> bytes, settings;
        std::string error = "cannot read the file";
        DecodedAsset l;
        if (readAll(file, bytes)) {
            fs::path sidecar = file;
            sidecar += ".json";
            bool has = KindOfAsset(file.string()) == AssetKind::Image && readAll(sidecar, settings);
            auto resolve = [](const std::string& p, const TypeInfo* t) { return Load(p, t); };
            l = AssetDecoder::DecodeEntry(ToLowerAscii(file.filename().string()), std::move(bytes),
                                          has ? &settings : nullptr, resolve, &error);
        }
        // Failures are not cached, so the next Load of the path tries the file again.
        loading().erase(key);
        if (!l.main) {
            Log::Error("Resources: " + path + " cannot be loaded: " + error);
            return nullptr;
        }
        // Assigns over an existing key, because an entry whose main object died is still in the
        // map.
        it = cache().insert_or_assign(key, std::move(l)).first;
    }
    return it->second.pick(type);
}

} // namespace kelp
