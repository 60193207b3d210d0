// ZipReader: read access to one zip file (on disk or in memory) through minizip, with checks
// that refuse entries whose sizes are implausible. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    bool contains(const std::string& name) const { return m_entries.count(name) != 0; }
    // Reads one entry whole. False, with `error` set, when it is missing, too large, encrypted,
    // its declared size does not fit the archive, or its data is damaged.
    bool read(const std::string& name, std::vector<uint8_t>& out, std::string* error) const;

private:
    // Where an entry's record is in the central directory, and what it declares.
    struct Entry {
        uint64_t directoryOffset, index;
        uint64_t size, compressedSize;
        unsigned long method;
        bool encrypted;
    };
    struct Memory;

    ZipReader(void* zip, uint64_t fileSize, std::unique_ptr<Memory> memory);
    static std::unique_ptr<ZipReader> finish(void* zip, uint64_t fileSize, std::unique_ptr<Memory> memory,
                                             std::string* error);

    void* m_zip; // minizip's handle
    uint64_t m_fileSize;
    std::unique_ptr<Memory> m_memory; // backing bytes of an archive opened from memory
    std::vector<std::string> m_names;
    std::unordered_map<std::string, Entry> m_entries;
};

} // namespace kelp
