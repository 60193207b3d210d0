#include "asset/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/App.h"
#include "shell/PathUtil.h"
#include "shell/Util.h"

namespace Framework::OstraAsset {
namespace {

struct Hashed {
    uintmax_t size;
    std::filesystem::file_time_type time;
    std::string md5;
};

// Hashes of writable archives by path, kept while size and modification time hold.
struct HashCache {
    std::unordered_map<std::string, Hashed> entries;
    int64_t hashCount = 0;
};

HashCache& hashes() { return kelp::World::current().get<HashCache>(); }
std::unordered_map<std::string, Hashed>& cache() { return hashes().entries; }

bool plainRelative(const std::string& address) {
    if (address.empty() || address.find('\0') != std::string::npos) return false;
    if (address.starts_with("http")) return true;
    if (address[0] == '/' || address[0] == '\\' || address.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= address.size()) {
        size_t end = address.find_first_of("/\\", start);
        if (end == std::string::npos) end = address.size();
        if (address.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

bool sameHex(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string ContentCheck::RealPath(const std::string& address) {
    if (!plainRelative(address)) {
        kelp::Log::Error("AssetManager: refused address \"" + address + "\"");
        return {};
    }
    std::string real = PathUtil::GetRealUrl(address);
    std::string writable = PathUtil::persistentDataPath() + "/";
    if (!real.starts_with(writable)) return real;
    auto manifest = App::manifest();
    auto entry = manifest ? manifest->Get(address) : nullptr;
    if (!entry || entry->MD5().empty() || Matches(real, entry->MD5())) return real;
    std::string packaged = PathUtil::Combine(PathUtil::streamingAssetsPath(), real.substr(writable.size()));
    kelp::Log::Error("AssetManager: " + real + " does not match its MD5 " + entry->MD5() +
                     " in the manifest; using the packaged copy " + packaged);
    return packaged;
}

bool ContentCheck::Matches(const std::string& file, const std::string& md5) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return false;
    auto& c = cache();
    auto it = c.find(file);
    if (it == c.end() || it->second.size != size || it->second.time != time) {
        std::string digest;
        try {
            digest = Util::GetMD5(file);
        } catch (const std::exception& e) {
            kelp::Log::Error(std::string("AssetManager: ") + e.what());
        }
        ++hashes().hashCount;
        it = c.insert_or_assign(file, Hashed{size, time, std::move(digest)}).first;
    }
    return !it->second.md5.empty() && sameHex(it->second.md5, md5);
}

int64_t ContentCheck::hashCount() { return hashes().hashCount; }

} // namespace Framework::OstraAsset
