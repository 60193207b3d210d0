#include "asset/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "shell/App.h"
#include "shell/PathUtil.h"
#include "shell/Util.h"

namespace Framework::OstraAsset {
namespace {

// Size and time are those seen just before hashing; an empty md5 records a hash that failed.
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
    // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b/c"
    // passes. After the last segment start becomes size + 1, which ends the loop.
    while (start <= address.size()) {
        size_t end = address.find_first_of("/\\", start);
        if (end == std::string::npos) end = address.size();
        if (address.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// True when `file` lies below the writable or the packaged folder, by its text.
bool insideEither(const std::string& file) {
    namespace fs = std::filesystem;
    fs::path normal = fs::path(file).lexically_normal();
    for (const std::string& root : {PathUtil::persistentDataPath(), PathUtil::streamingAssetsPath()}) {
        if (root.empty()) continue;
        fs::path rel = normal.lexically_relative(fs::path(root).lexically_normal());
        if (!rel.empty() && *rel.begin() != ".." && rel != ".") return true;
    }
    return false;
}

bool sameHex(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The MD5 of a file, or "" with the error line to log; touches nothing but the file.
std::pair<std::string, std::string> hashFile(const std::string& file) {
    try {
        return {Util::GetMD5(file), {}};
    } catch (const std::exception& e) {
        return {{}, std::string("AssetManager: ") + e.what()};
    }
}

// The thread that hashes writable copies for asynchronous opens, one file after another. The
// world's teardown joins it: a hash under way finishes, queued ones are dropped unrun.
class HashWorker {
public:
    ~HashWorker() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

    // The digest of `file`, or "\n" and the error line to log.
    std::future<std::string> Hash(std::string file) {
        std::packaged_task<std::string()> job([file = std::move(file)] {
            auto [digest, error] = hashFile(file);
            return error.empty() ? digest : "\n" + error;
        });
        std::future<std::string> digest = job.get_future();
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
        m_wake.notify_one();
        return digest;
    }

private:
    void Run() {
        for (;;) {
            std::packaged_task<std::string()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                if (m_stop) return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<std::string()>> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};

void remember(const std::string& file, uintmax_t size, std::filesystem::file_time_type time, std::string digest) {
    ++hashes().hashCount;
    cache().insert_or_assign(file, Hashed{size, time, std::move(digest)});
}

// The cached digest of a file of this size and time, or none.
const Hashed* cached(const std::string& file, uintmax_t size, std::filesystem::file_time_type time) {
    auto it = cache().find(file);
    return it != cache().end() && it->second.size == size && it->second.time == time ? &it->second : nullptr;
}

bool fileStamp(const std::string& file, uintmax_t& size, std::filesystem::file_time_type& time) {
    std::error_code ec;
    size = std::filesystem::file_size(file, ec);
    if (ec) return false;
    time = std::filesystem::last_write_time(file, ec);
    return !ec;
}

// The packaged copy instead of a writable one that failed its MD5, with the error line.
std::string refuse(const std::string& real, const std::string& md5) {
    std::string writable = PathUtil::persistentDataPath() + "/";
    std::string packaged = PathUtil::Combine(PathUtil::streamingAssetsPath(), real.substr(writable.size()));
    kelp::Log::Error("AssetManager: " + real + " does not match its MD5 " + md5 + " in the manifest; using the packaged copy " +
                     packaged);
    return packaged;
}

// The writable copy to check and the MD5 it must have; "" when there is nothing to check.
std::string toCheck(const std::string& address, std::string& real, std::string& md5) {
    // GetRealUrl removes every "assets/", which can make a new ".." (".assets/./"): the path it
    // returns is checked too.
    real = plainRelative(address) ? PathUtil::GetRealUrl(address) : std::string();
    if (real.empty() || (!address.starts_with("http") && !insideEither(real))) {
        kelp::Log::Error("AssetManager: refused address \"" + address + "\"");
        real.clear();
        return {};
    }
    if (!real.starts_with(PathUtil::persistentDataPath() + "/")) return {};
    auto manifest = App::manifest();
    auto entry = manifest ? manifest->Get(address) : nullptr;
    if (!entry || entry->MD5().empty()) return {};
    md5 = entry->MD5();
    return real;
}

} // namespace

std::string ContentCheck::RealPath(const std::string& address) {
    std::string real, md5;
    if (toCheck(address, real, md5).empty() || Matches(real, md5)) return real;
    return refuse(real, md5);
}

ContentCheck::Pending ContentCheck::RealPathAsync(const std::string& address) {
    Pending p;
    std::string md5;
    std::string file = toCheck(address, p.m_path, md5);
    uintmax_t size;
    std::filesystem::file_time_type time;
    if (file.empty() || !fileStamp(file, size, time)) return p;
    if (const Hashed* known = cached(file, size, time)) {
        if (known->md5.empty() || !sameHex(known->md5, md5)) p.m_path = refuse(file, md5);
        return p;
    }
    p.m_md5 = md5;
    p.m_size = size;
    p.m_time = time;
    // Dropping the check (an unload) never waits for the hash.
    p.m_digest = kelp::World::current().get<HashWorker>().Hash(file);
    return p;
}

bool ContentCheck::Pending::ready() const {
    return !m_digest.valid() || m_digest.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::string ContentCheck::Pending::get() {
    if (!m_digest.valid()) return m_path;
    std::string digest = m_digest.get();
    if (digest.starts_with('\n')) {
        kelp::Log::Error(digest.substr(1));
        digest.clear();
    }
    remember(m_path, m_size, m_time, digest);
    return !digest.empty() && sameHex(digest, m_md5) ? m_path : refuse(m_path, m_md5);
}

bool ContentCheck::Matches(const std::string& file, const std::string& md5) {
    uintmax_t size;
    std::filesystem::file_time_type time;
    if (!fileStamp(file, size, time)) return false;
    const Hashed* known = cached(file, size, time);
    if (!known) {
        auto [digest, error] = hashFile(file);
        if (!error.empty()) kelp::Log::Error(error);
        remember(file, size, time, std::move(digest));
        known = cached(file, size, time);
    }
    return !known->md5.empty() && sameHex(known->md5, md5);
}

int64_t ContentCheck::hashCount() { return hashes().hashCount; }

} // namespace Framework::OstraAsset
