/*
 * Creates the archive, adds the entries one after another and closes it. addEntry opens, fills and
 * closes one entry with fixed metadata; WriteZip stops at the first failure, removes the file and
 * reports why.
 */
#include "tools/pack/ZipWriter.h"

#include <minizip/zip.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

namespace kelp::tools {

namespace {
// 1980-01-01 00:00:00, the first DOS date, as date << 16 | time.
constexpr uLong kDosDateTime = ((0u << 9) | (1u << 5) | 1u) << 16;
// Regular file with mode 0644; the Unix mode sits in the upper 16 bits of the external attributes.
constexpr uLong kUnixFile = 0100644u << 16;
constexpr uLong kMadeByUnix = (3u << 8) | 20u;
constexpr uLong kUtf8Names = 1u << 11;

// One entry, deflated at the best level; false when minizip refuses a step.
bool addEntry(zipFile z, const ZipEntry& e) {
    zip_fileinfo info{};
    info.dosDate = kDosDateTime;
    info.external_fa = kUnixFile;
    const std::vector<uint8_t>& bytes = *e.bytes;
    // Zip64 is needed from 4 GiB - 1 up, as that value is itself the marker in the 32-bit size
    // fields.
    const int zip64 = bytes.size() >= 0xFFFFFFFFu ? 1 : 0;
    if (zipOpenNewFileInZip4_64(z, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0, -MAX_WBITS,
                                DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, kUtf8Names, zip64) != ZIP_OK)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        // The length is passed as an unsigned int, so large data goes in pieces: 3 GiB as
        // 2147483647, then 1073741825 bytes.
        const unsigned n = static_cast<unsigned>(std::min<size_t>(bytes.size() - done, INT_MAX));
        ok = zipWriteInFileInZip(z, bytes.data() + done, n) == ZIP_OK;
        done += n;
    }
    // The entry is closed even after a failed write, and both must succeed.
    return zipCloseFileInZip(z) == ZIP_OK && ok;
}
} // namespace

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error) {
    zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!z) {
        if (error) *error = "cannot create " + path;
        return false;
    }
    auto fail = [&](std::string why) {
        std::error_code ec;
        std::filesystem::remove(path, ec); // no partial archive stays behind
        if (error) *error = std::move(why);
        return false;
    };
    for (const ZipEntry& e : entries)
        if (!addEntry(z, e)) {
            zipClose(z, nullptr);
            return fail("cannot write the entry " + e.name + " to " + path);
        }
    if (zipClose(z, nullptr) != ZIP_OK) return fail("cannot finish " + path);
    return true;
}

} // namespace kelp::tools
