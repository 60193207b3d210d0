// ContentCheck: where an entry's file is read from. The writable data folder's copy wins (it
// comes from a content update), but only when it matches the MD5 the installed manifest lists
// for its address; a copy that does not match is refused with an error line and the packaged
// copy is used instead. Each file is hashed once per (path, size, modification time).
// Addresses that are not plain relative paths (rooted, "..", NUL) are refused.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace Framework::OstraAsset {

class ContentCheck {
public:
    // The file to open for an entry address: as PathUtil::GetRealUrl, minus a writable copy
    // that fails its MD5. "" for a refused address.
    static std::string RealPath(const std::string& address);
    // True when `file` hashes to `md5` (hex, any case); cached per path, size and time.
    static bool Matches(const std::string& file, const std::string& md5);

    // Files hashed in this world (tests, benchmarks).
    static int64_t hashCount();
};

} // namespace Framework::OstraAsset
