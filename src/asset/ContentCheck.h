// ContentCheck: where an entry's file is read from. The writable data folder's copy wins (it
// comes from a content update), but only when it matches the MD5 the installed manifest lists
// for its address; a copy that does not match is refused with an error line and the packaged
// copy is used instead. Each file is hashed once per (path, size, modification time); an
// asynchronous open hashes on the world's worker thread, which reads only the file, so no frame
// waits for it; the world's teardown joins that thread.
// Addresses that are not plain relative paths (rooted, "..", NUL) are refused.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <string>

namespace Framework::OstraAsset {

class ContentCheck {
public:
    // The outcome of RealPathAsync: ready at once unless a writable copy is being hashed.
    class Pending {
    public:
        bool ready() const;
        // The file to open (waits for the hash when it is not ready). Call once, on the main thread.
        std::string get();

    private:
        friend class ContentCheck;
        std::string m_path;  // the answer, or the writable copy being hashed
        std::string m_md5;
        uintmax_t m_size = 0;
        std::filesystem::file_time_type m_time;
        std::future<std::string> m_digest;
    };

    // The file to open for an entry address: as PathUtil::GetRealUrl, minus a writable copy
    // that fails its MD5. "" for a refused address.
    static std::string RealPath(const std::string& address);
    // As RealPath, hashing an unknown writable copy on a worker.
    static Pending RealPathAsync(const std::string& address);
    // True when `file` hashes to `md5` (hex, any case); cached per path, size and time.
    static bool Matches(const std::string& file, const std::string& md5);

    // Files hashed in this world (tests, benchmarks).
    static int64_t hashCount();
};

} // namespace Framework::OstraAsset
