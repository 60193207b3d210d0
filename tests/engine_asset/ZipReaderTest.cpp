// The zip reader against archives written by libzip, and against damaged copies of them.
#include <gtest/gtest.h>

#include <cstring>

#include "AssetFixture.h"
#include "engine/asset/ZipReader.h"
#include "tools/pack/ZipWriter.h"

using namespace kelp;
using namespace kelp::test;

namespace {

class ZipReaderTest : public TempDirTest {};

// Folds failure and content into one string, so a single comparison checks both. A failed read
// gives "<failed>", while an entry with no bytes gives an empty string, so the two stay apart. The
// reader's message is left in error for the caller.
std::string read(const ZipReader& zip, const std::string& name, std::string* error) {
    std::vector<uint8_t> out;
    return zip.read(name, out, error) ? std::string(out.begin(), out.end()) : "<failed>";
}

TEST_F(ZipReaderTest, ReadsStoredAndDeflatedEntriesFromFileAndMemory) {
    // One repeated letter shrinks to very little under deflate, so the deflated pass has to grow a
    // small input to 100000 bytes, while the stored pass has to carry the full length through.
    const std::string big(100000, 'k');
    for (bool store : {false, true}) {
        std::string path = writeZip("a.zip", {{"dir/", ""}, {"dir/a.txt", "alpha"}, {"b.bin", big}, {"empty", ""}}, store);
        std::string error;
        std::unique_ptr<ZipReader> fromFile = ZipReader::OpenFile(path, &error);
        std::unique_ptr<ZipReader> fromMemory = ZipReader::OpenMemory(bytesOf(readFile(path)), &error);
        // Raw pointers let one loop body check both readers. A failed open gives null, which the
        // ASSERT stops before the first dereference.
        for (ZipReader* zip : {fromFile.get(), fromMemory.get()}) {
            ASSERT_TRUE(zip) << error;
            EXPECT_EQ(zip->names(), (std::vector<std::string>{"dir/a.txt", "b.bin", "empty"})) << "directories left out";
            EXPECT_EQ(read(*zip, "dir/a.txt", &error), "alpha") << error;
            EXPECT_EQ(read(*zip, "b.bin", &error), big) << error;
            EXPECT_EQ(read(*zip, "empty", &error), "") << error;
            // The message is checked straight after this read because every call shares the same
            // error string and a later one could replace it.
            EXPECT_EQ(read(*zip, "missing", &error), "<failed>");
            EXPECT_EQ(error, "no entry missing");
        }
    }
}

TEST_F(ZipReaderTest, ReadsWhatThePackerWrites) {
    const std::vector<uint8_t> a = bytesOf("first"), b = bytesOf(std::string(5000, 'z'));
    std::string path = (m_dir / "packed.zip").string(), error;
    // The packer is given pointers to the byte vectors, so a and b have to outlive the call. The
    // second name is not plain ASCII and has to come back byte for byte in names() and work as a
    // lookup key.
    ASSERT_TRUE(tools::WriteZip(path, {{"assets/res/a.txt", &a}, {"assets/res/文字.txt", &b}}, &error)) << error;
    // After a successful write no working file may be left beside the archive.
    EXPECT_FALSE(std::filesystem::exists(path + ".kelp-tmp"));
    std::unique_ptr<ZipReader> zip = ZipReader::OpenFile(path, &error);
    ASSERT_TRUE(zip) << error;
    EXPECT_EQ(zip->names(), (std::vector<std::string>{"assets/res/a.txt", "assets/res/文字.txt"}));
    EXPECT_EQ(read(*zip, "assets/res/文字.txt", &error), std::string(5000, 'z')) << error;
    EXPECT_FALSE(tools::WriteZip((m_dir / "no/such/folder/x.zip").string(), {{"a", &a}}, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

// Offsets of the first central-directory record, local record and entry data of a zip file.
struct Records {
    // All three are byte offsets from the start of the file, found in the undamaged archive, so a
    // damage function can add a field's offset within its record.
    size_t central, local, data;
    explicit Records(const std::string& zip)
        : central(zip.find(std::string("PK\x01\x02", 4))), local(zip.find(std::string("PK\x03\x04", 4))) {
        // A local record has 30 fixed bytes, then the name and the extra field, whose lengths sit
        // at offsets 26 and 28. For a record at 0 named t.txt with no extra field, the data starts
        // at 0 + 30 + 5 + 0 = 35. Copying into uint16_t takes the bytes in host order, which
        // matches the zip's little-endian fields on a little-endian machine.
        uint16_t name, extra;
        std::memcpy(&name, &zip[local + 26], 2);
        std::memcpy(&extra, &zip[local + 28], 2);
        data = local + 30 + name + extra;
    }
};

// Overwrites bytes in place and never changes the length, so the offsets in Records stay valid
// after a call. The caller keeps at plus the field's size within the string.
void put16(std::string& zip, size_t at, uint16_t v) { std::memcpy(&zip[at], &v, 2); }
void put32(std::string& zip, size_t at, uint32_t v) { std::memcpy(&zip[at], &v, 4); }

TEST_F(ZipReaderTest, DamagedEntriesFailWithTheirReason) {
    const std::string text = "a line of text that deflate can shrink, a line of text that deflate can shrink";
    struct Case {
        const char* name;
        bool store;
        // A plain function pointer, so the lambdas in the table can't capture anything and get all
        // they need from the two arguments.
        void (*damage)(std::string& zip, const Records& r);
        // Only a part of the expected message, matched with find.
        const char* reason;
    } cases[] = {
        {"checksum", true, [](std::string& z, const Records& r) { z[r.data + 5] ^= 0x20; }, "checksum mismatch"},
        {"deflate data", false, [](std::string& z, const Records& r) { std::memset(&z[r.data + 2], 0xFF, 6); },
         "damaged entry"},
        {"encrypted", false, [](std::string& z, const Records& r) { z[r.central + 8] |= 1; }, "is encrypted"},
        {"method", false,
         [](std::string& z, const Records& r) {
             // The method is recorded in both the central and the local record. Changing both
             // keeps them in agreement, so the unsupported method is what gets reported and not a
             // difference between the records.
             put16(z, r.central + 10, 12);
             put16(z, r.local + 8, 12);
         },
         "compression method 12"},
        {"short data", true,
         [](std::string& z, const Records& r) {
             // The text is 78 bytes long, and both records now claim 90 once unpacked. The stored
             // data still ends after 78, which gives the size mismatch.
             put32(z, r.central + 24, 90);
             put32(z, r.local + 22, 90);
         },
         "size mismatch"},
        {"local header", false, [](std::string& z, const Records& r) { z[r.local] = 'X'; }, "local header"},
    };
    // The damage hits t.txt alone, as it is written first and Records finds the first signatures.
    // The archive must still open, because these faults show only when the entry is read. In the
    // checksum case the stored byte at index 5 is the "e" of "line", and flipping 0x20 turns it
    // into "E" while the recorded checksum stays as it was.
    for (const Case& c : cases) {
        std::string bytes = readFile(writeZip("d.zip", {{"t.txt", text}, {"ok.txt", "fine"}}, c.store));
        c.damage(bytes, Records(bytes));
        std::string error;
        std::unique_ptr<ZipReader> zip = ZipReader::OpenMemory(bytesOf(bytes), &error);
        ASSERT_TRUE(zip) << c.name << ": " << error;
        EXPECT_EQ(read(*zip, "t.txt", &error), "<failed>") << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(read(*zip, "ok.txt", &error), "fine") << c.name << ": the other entries still read";
    }
}

TEST_F(ZipReaderTest, ANameWrittenTwiceReadsItsFirstEntry) {
    std::string bytes = readFile(writeZip("twice.zip", {{"a.txt", "first"}, {"b.txt", "second"}}, true));
    // Renames b.txt to a.txt wherever the name occurs, in its local and its central record. The
    // length is unchanged, so no offset moves. Searching again from the same position is enough,
    // since the bytes there no longer match.
    for (size_t at = bytes.find("b.txt"); at != std::string::npos; at = bytes.find("b.txt", at)) bytes[at] = 'a';
    std::string error;
    std::unique_ptr<ZipReader> zip = ZipReader::OpenMemory(bytesOf(bytes), &error);
    ASSERT_TRUE(zip) << error;
    EXPECT_EQ(zip->names(), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(read(*zip, "a.txt", &error), "first") << error;
}

} // namespace
