/*
 * Opens a zip archive through libzip, from disk or from bytes in memory, and hands out whole
 * entries. Both open paths check the archive's consistency, then meet in finish, which takes over
 * the handle and collects the file names once. A read looks the entry up by name, tests its
 * declared sizes before allocating anything, then unpacks it and confirms that the data ends where
 * the header said. Failures come back as null or false, with text for a caller that passed an
 * error string.
 */
#include "engine/asset/ZipReader.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kelp {
namespace {

// Deflate cannot expand more than about 1032:1; anything beyond is a forged header.
constexpr uint64_t kMaxRatio = 1100;

std::string zipError(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string s = zip_error_strerror(&e);
    zip_error_fini(&e);
    return s;
}

} // namespace

ZipReader::ZipReader(zip* archive, uint64_t fileSize, std::vector<uint8_t> memory)
    : m_zip(archive), m_fileSize(fileSize), m_memory(std::move(memory)) {}

ZipReader::~ZipReader() {
    // Runs before m_memory is freed, so the bytes behind an in-memory archive still exist while
    // libzip closes it.
    if (m_zip) zip_discard(m_zip);
}

std::unique_ptr<ZipReader> ZipReader::OpenFile(const std::string& path, std::string* error) {
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (error) *error = "cannot read " + path + ": " + ec.message();
        return nullptr;
    }
    int code = 0;
    zip* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        if (error) *error = "not a readable zip file: " + path + ": " + zipError(code);
        return nullptr;
    }
    return finish(z, size, {}, error);
}

std::unique_ptr<ZipReader> ZipReader::OpenMemory(std::vector<uint8_t> bytes, std::string* error) {
    zip_error_t ze;
    zip_error_init(&ze);
    // The source must outlive the archive: the bytes move into the reader, which keeps them.
    zip_source_t* src = zip_source_buffer_create(bytes.empty() ? nullptr : bytes.data(), bytes.size(), 0, &ze);
    zip* z = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!z) {
        if (error) *error = std::string("not a readable zip file: ") + zip_error_strerror(&ze);
        // A failed open leaves the source with the caller; a successful one hands it to the
        // archive.
        if (src) zip_source_free(src);
        zip_error_fini(&ze);
        return nullptr;
    }
    zip_error_fini(&ze);
    uint64_t size = bytes.size();
    return finish(z, size, std::move(bytes), error);
}

// Owns archive from the start: the short-file path discards it by hand, and later returns leave
// that to the reader's destructor.
std::unique_ptr<ZipReader> ZipReader::finish(zip* archive, uint64_t fileSize, std::vector<uint8_t> memory,
                                             std::string* error) {
    // The smallest zip file is its 22-byte end record; libzip takes shorter files as empty.
    if (fileSize < 22) {
        zip_discard(archive);
        if (error) *error = "not a zip file (too short)";
        return nullptr;
    }
    std::unique_ptr<ZipReader> r(new ZipReader(archive, fileSize, std::move(memory)));
    zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (!name) {
            if (error) *error = "damaged entry table";
            return nullptr;
        }
        std::string s = name;
        if (!s.empty() && s.back() != '/') r->m_names.push_back(std::move(s));
    }
    return r;
}

// Asks the archive and not m_names, so a directory entry such as "a/" is found here although
// names() omits it.
bool ZipReader::contains(const std::string& name) const {
    return zip_name_locate(m_zip, name.c_str(), 0) >= 0;
}

bool ZipReader::read(const std::string& name, std::vector<uint8_t>& out, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        out.clear();
        return false;
    };
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(m_zip, name.c_str(), 0, &st) != 0) return fail("no entry " + name);
    if (!(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_COMP_SIZE)) return fail("entry sizes unknown");
    if (st.size > kMaxEntrySize) return fail("entry of " + std::to_string(st.size) + " bytes is too large");
    if (st.comp_size > m_fileSize) return fail("entry claims more bytes than the archive holds");
    // The product cannot wrap for real files because comp_size was just bounded by the file size.
    // With 10 packed bytes the limit is 10 * 1100 + 1024 = 12024.
    if (st.size > st.comp_size * kMaxRatio + 1024) return fail("entry claims an impossible size");
    zip_file_t* f = zip_fopen(m_zip, name.c_str(), 0);
    if (!f) return fail(zip_strerror(m_zip));
    out.resize(static_cast<size_t>(st.size));
    zip_int64_t got = st.size ? zip_fread(f, out.data(), st.size) : 0;
    // A read past the declared size means the header lied.
    uint8_t extra;
    // One more byte is requested after a full read: 0 means a clean end, 1 means excess data, and
    // -1 covers a failed or short read. Reaching the end also makes libzip compare the checksum.
    zip_int64_t more = got >= 0 && static_cast<zip_uint64_t>(got) == st.size ? zip_fread(f, &extra, 1) : -1;
    std::string why = got < 0 || more < 0 ? zip_file_strerror(f) : "";
    zip_fclose(f);
    if (got < 0 || more < 0) return fail("damaged entry " + name + ": " + why);
    if (static_cast<zip_uint64_t>(got) != st.size || more != 0) return fail("damaged entry " + name + ": size mismatch");
    return true;
}

} // namespace kelp
