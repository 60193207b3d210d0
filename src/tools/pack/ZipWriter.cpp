/*
 * Builds a zip through libzip: open the target, add each entry from the caller's memory, pin its
 * compression, time and mode, then close. libzip reads the entry bytes during the close, so the
 * caller's buffers must last for the whole call.
 */
#include "tools/pack/ZipWriter.h"

#include <zip.h>

namespace kelp::tools {

namespace {
// 1980-01-01 00:00:00, the first DOS date.
constexpr zip_uint16_t kDosTime = 0;
// Years since 1980 sit in bits 9 and up, the month in bits 5 to 8 and the day below, so 0, 1, 1
// gives 33.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
}  // namespace

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries, std::string* error) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // The message comes in as a std::string, copied before zip_discard frees the handle that owns
    // the text.
    auto fail = [&](std::string why) {
        if (z) zip_discard(z);
        if (error) *error = std::move(why);
        return false;
    };
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        z = nullptr;
        return fail(why);
    }
    for (const ZipEntry& e : entries) {
        zip_source_t* src = zip_source_buffer(z, e.bytes->empty() ? nullptr : e.bytes->data(), e.bytes->size(), 0);
        // zip_file_add takes over src on success and leaves it to this code on failure. With no
        // overwrite flag, a repeated name fails here.
        zip_int64_t i = src ? zip_file_add(z, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (i < 0) {
            if (src) zip_source_free(src);
            return fail(zip_strerror(z));
        }
        auto idx = static_cast<zip_uint64_t>(i);
        if (zip_set_file_compression(z, idx, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_dostime(z, idx, kDosTime, kDosDate, 0) != 0 ||
            zip_file_set_external_attributes(z, idx, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0)
            return fail(zip_strerror(z));
    }
    if (zip_close(z) != 0) return fail(zip_strerror(z));
    return true;
}

} // namespace kelp::tools
