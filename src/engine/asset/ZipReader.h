// ZipReader: read access to one zip file (on disk or in memory) through libzip, with checks
// that refuse entries whose sizes are implausible. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace kelp {

class ZipReader {
public:
    // Largest entry read (uncompressed).
    static constexpr uint64_t kMaxEntrySize = 256ull << 20;

    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // None, with `error` set, when the file is missing, truncated or not a zip file.
    static std::unique_ptr<ZipReader> OpenFile(const std::string& path, std::string* error);
    static std::unique_ptr<ZipReader> OpenMemory(std::vector<uint8_t> bytes, std::string* error);

    // Entry names in archive order (directories left out).
    const std::vector<std::string>& names() const noexcept { return m_names; }
    bool contains(const std::string& name) const;
    // Reads one entry whole. False, with `error` set, when it is missing, too large, its
    // declared size does not fit the archive, or its data is damaged.
    bool read(const std::string& name, std::vector<uint8_t>& out, std::string* error) const;

private:
    ZipReader(zip* archive, uint64_t fileSize, std::vector<uint8_t> memory);
    static std::unique_ptr<ZipReader> finish(zip* archive, uint64_t fileSize, std::vector<uint8_t> memory,
                                             std::string* error);
    zip* m_zip;
    uint64_t m_fileSize;
    std::vector<uint8_t> m_memory;  // backing bytes of an archive opened from memory
    std::vector<std::string> m_names;
};

} // namespace kelp
