/*
 * Reads zip archives through minizip, from a file on disk or from a byte buffer shown to minizip
 * as a seekable stream. Both ways of opening end in finish, which walks the central directory once
 * and records where each file entry lies and how large it claims to be. read looks a name up in
 * that record, checks the claims, jumps to the entry and unpacks it whole. All reads share one
 * unzip handle with a current entry, so calls to read on one reader must not overlap, although it
 * is const.
 */
#include "engine/asset/ZipReader.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kelp {

namespace {

// Deflate cannot expand more than about 1032:1; anything beyond is a forged header.
constexpr uint64_t kMaxRatio = 1100;
constexpr unsigned long kStored = 0, kDeflated = 8;

// The bytes of an archive opened from memory, and minizip's file functions over them: the
// "file name" handed to open is the MemoryFile itself.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    uint64_t position = 0;
};

// The pointer returned here is the stream the other functions receive. Nothing is allocated, so
// memoryClose has nothing to free.
voidpf memoryOpen(voidpf, const void* memory, int) { return const_cast<void*>(memory); }
uLong memoryRead(voidpf, voidpf stream, void* out, uLong size) {
    MemoryFile& m = *static_cast<MemoryFile*>(stream);
    // Near the end the count comes out short: with 10 bytes and position 8, a request for 4 copies
    // 2 and returns 2.
    const uint64_t left = m.position < m.bytes.size() ? m.bytes.size() - m.position : 0;
    const uLong n = static_cast<uLong>(std::min<uint64_t>(size, left));
    if (n) std::memcpy(out, m.bytes.data() + m.position, n);
    m.position += n;
    return n;
}
uLong memoryWrite(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T memoryTell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->position; }
long memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    MemoryFile& m = *static_cast<MemoryFile*>(stream);
    uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? m.position : m.bytes.size();
    // Compares by subtraction, so no sum can overflow. With 100 bytes and position 90, an offset
    // of 10 from the current position lands exactly on the end, and 11 is refused.
    if (offset > m.bytes.size() || base > m.bytes.size() - offset) return -1;
    m.position = base + offset;
    return 0;
}
int memoryClose(voidpf, voidpf) { return 0; }
int memoryError(voidpf, voidpf) { return 0; }

} // namespace

// A member type over the file-local MemoryFile: the reader can own the buffer while the stream
// functions see only the base.
struct ZipReader::Memory : MemoryFile {};

ZipReader::ZipReader(void* zip, uint64_t fileSize, std::unique_ptr<Memory> memory)
    : m_zip(zip), m_fileSize(fileSize), m_memory(std::move(memory)) {}

// The handle is closed in the body, before the members are destroyed, so the buffer still exists
// while minizip closes its stream.
ZipReader::~ZipReader() {
    if (m_zip) unzClose(m_zip);
}

std::unique_ptr<ZipReader> ZipReader::OpenFile(const std::string& path, std::string* error) {
    std::error_code ec;
    uint64_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (error) *error = "cannot read " + path + ": " + ec.message();
        return nullptr;
    }
    if (size < 22) {
        if (error) *error = "not a zip file (too short)";
        return nullptr;
    }
    unzFile z = unzOpen64(path.c_str());
    if (!z) {
        if (error) *error = "not a readable zip file: " + path + ": no valid central directory";
        return nullptr;
    }
    return finish(z, size, nullptr, error);
}

std::unique_ptr<ZipReader> ZipReader::OpenMemory(std::vector<uint8_t> bytes, std::string* error) {
    // The smallest zip file is its 22-byte end record.
    if (bytes.size() < 22) {
        if (error) *error = "not a zip file (too short)";
        return nullptr;
    }
    auto memory = std::make_unique<Memory>();
    memory->bytes = std::move(bytes);
    zlib_filefunc64_def io{};
    io.zopen64_file = memoryOpen;
    io.zread_file = memoryRead;
    io.zwrite_file = memoryWrite;
    io.ztell64_file = memoryTell;
    io.zseek64_file = memorySeek;
    io.zclose_file = memoryClose;
    io.zerror_file = memoryError;
    // The bytes and all functions must be in place by now, because minizip searches for the
    // directory while opening. The cast comes before the conversion to void*, since the stream
    // functions cast back to exactly MemoryFile*.
    unzFile z = unzOpen2_64(static_cast<MemoryFile*>(memory.get()), &io);
    if (!z) {
        if (error) *error = "not a readable zip file: no valid central directory";
        return nullptr;
    }
    // Taken before the call, because moving memory into the parameter may happen before the other
    // arguments are evaluated.
    const uint64_t size = memory->bytes.size();
    return finish(z, size, std::move(memory), error);
}

std::unique_ptr<ZipReader> ZipReader::finish(void* zip, uint64_t fileSize, std::unique_ptr<Memory> memory,
                                             std::string* error) {
    // The reader owns the handle from here on, so returning early from the scan still closes it.
    std::unique_ptr<ZipReader> r(new ZipReader(zip, fileSize, std::move(memory)));
    // Zip stores a name's length in 16 bits, at most 65535, which leaves room for the terminator.
    std::vector<char> name(65536);
    for (int at = unzGoToFirstFile(zip); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        unz64_file_pos where;
        if (at != UNZ_OK ||
            unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(zip, &where) != UNZ_OK) {
            if (error) *error = "damaged entry table";
            return nullptr;
        }
        std::string s(name.data(), std::min<size_t>(info.size_filename, name.size() - 1));
        // A trailing slash marks a directory, which has no bytes to read.
        if (s.empty() || s.back() == '/') continue;
        Entry e{where.pos_in_zip_directory, where.num_of_file, info.uncompressed_size, info.compressed_size,
                info.compression_method, (info.flag & 1) != 0};
        // A name written twice: the first entry wins.
        if (r->m_entries.try_emplace(s, e).second) r->m_names.push_back(std::move(s));
    }
    return r;
}

bool ZipReader::read(const std::string& name, std::vector<uint8_t>& out, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        out.clear();
        return false;
    };
    auto it = m_entries.find(name);
    if (it == m_entries.end()) return fail("no entry " + name);
    const Entry& e = it->second;
    // The sizes are only what the archive claims, so they are tested before the output buffer is
    // allocated from them.
    if (e.size > kMaxEntrySize) return fail("entry of " + std::to_string(e.size) + " bytes is too large");
    if (e.compressedSize > m_fileSize) return fail("entry claims more bytes than the archive holds");
    // A compressed size of 10 allows 10 * 1100 + 1024 = 12024 bytes; the constant leaves room for
    // very small entries. The check before this one keeps the product within the archive's real
    // size times the ratio.
    if (e.size > e.compressedSize * kMaxRatio + 1024) return fail("entry claims an impossible size");
    if (e.encrypted) return fail("entry " + name + " is encrypted");
    if (e.method != kStored && e.method != kDeflated)
        return fail("entry " + name + " uses compression method " + std::to_string(e.method) +
                    " (only stored and deflated entries are read)");
    unz64_file_pos where{e.directoryOffset, e.index};
    if (unzGoToFilePos64(m_zip, &where) != UNZ_OK || unzOpenCurrentFile(m_zip) != UNZ_OK)
        return fail("damaged entry " + name + ": its local header does not match the directory");
    out.resize(static_cast<size_t>(e.size));
    uint64_t done = 0;
    // Starts above zero so that the loop can begin; an empty entry skips it and passes with done
    // equal to 0.
    int got = 1;
    while (done < e.size && got > 0) {
        // minizip returns the count as an int, so one request may not exceed INT_MAX.
        const unsigned chunk = static_cast<unsigned>(std::min<uint64_t>(e.size - done, INT_MAX));
        got = unzReadCurrentFile(m_zip, out.data() + done, chunk);
        if (got > 0) done += static_cast<uint64_t>(got);
    }
    // Closing checks the CRC once the whole entry was read.
    const int closed = unzCloseCurrentFile(m_zip);
    // Judged after the close, so that none of these failures leaves an entry open on the shared
    // handle. Each of them also empties out, so no partial data reaches the caller.
    if (got < 0) return fail("damaged entry " + name + ": its data cannot be inflated");
    if (done != e.size) return fail("damaged entry " + name + ": size mismatch");
    if (closed == UNZ_CRCERROR) return fail("damaged entry " + name + ": checksum mismatch");
    if (closed != UNZ_OK) return fail("damaged entry " + name);
    return true;
}

} // namespace kelp
