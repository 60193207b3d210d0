/*
 * Covers the general helpers: the reversible complement of bytes and text, MD5 digests, file
 * writing, stored settings, random identifiers and the clock. The parts build on each other, as
 * settings are stored under the MD5 of their key and the digest test reads a file made by the
 * writing helper. File tests work in the fixture's temporary folder.
 */
#include "shell/Util.h"

#include <fstream>
#include <set>

#include "ShellFixture.h"

using Framework::Util;

namespace {

using UtilTest = ShellFixture;

// Reads in binary mode so that bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(UtilTest, ByteComplementInPlaceAndSelfInverse) {
    std::vector<uint8_t> bytes{0x00, 0x7F, 0xFF};
    auto out = Util::SimpleEncrypt(bytes);
    // The result points at the caller's own bytes: nothing is copied, so the input is changed by
    // the call.
    EXPECT_EQ(out.data(), bytes.data());
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0x80, 0x00}));
    Util::SimpleDecrypt(bytes);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x7F, 0xFF}));
}

TEST_F(UtilTest, TextComplementRoundTrips) {
    // In 16 bits U+2028 complements to 0xDFD7, which lies in the surrogate range. The encoded form
    // need not be valid Unicode, yet it must decode to the same text.
    for (std::string text : {"", "A", "hello 世界", "\xF0\x9F\x98\x80 emoji", "\xE2\x80\xA8 line sep"}) {
        SCOPED_TRACE(text);
        std::string enc = Util::SimpleEncrypt(text);
        // Empty text has no characters to change, so it is left out of the inequality.
        if (!text.empty()) {
            EXPECT_NE(enc, text);
        }
        EXPECT_EQ(Util::SimpleDecrypt(enc), text);
    }
    // 'A' (U+0041) complements to U+FFBE.
    EXPECT_EQ(Util::SimpleEncrypt("A"), "\xEF\xBE\xBE");
}

TEST_F(UtilTest, Md5OfBytesTextAndFile) {
    std::string abc = "abc";
    std::vector<uint8_t> bytes(abc.begin(), abc.end());
    EXPECT_EQ(Util::GetMD5(bytes), "900150983cd24fb0d6963f7d28e17f72");
    // No bytes still have a digest, but empty text gives an empty string below. The settings
    // helpers depend on that difference for the empty key.
    EXPECT_EQ(Util::GetMD5(std::span<const uint8_t>()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Util::GetTextMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::GetTextMD5(""), "");
    std::string file = (persistent / "f.bin").string();
    Util::WriteAllBytes(file, bytes);
    // Given a string, GetMD5 takes it as a file path; GetTextMD5 is the one that hashes the text
    // itself. A missing file or a folder gives an empty string, not an exception.
    EXPECT_EQ(Util::GetMD5(file), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::GetMD5((persistent / "missing").string()), "");
    EXPECT_EQ(Util::GetMD5(persistent.string()), "");
}

TEST_F(UtilTest, WritesCreateFoldersAndReplaceFiles) {
    auto file = persistent / "a/b/c.txt";
    Util::WriteAllText(file.string(), "first version, longer");
    // The second text is shorter, so any bytes left over from the first would show up in the
    // comparison.
    Util::WriteAllText(file.string(), "二");
    EXPECT_EQ(readFile(file), "二");
    std::vector<uint8_t> bytes{1, 0, 2};
    Util::WriteAllBytes(file.string(), bytes);
    // The explicit length keeps the zero byte in the expected string.
    EXPECT_EQ(readFile(file), std::string("\x01\x00\x02", 3));
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    // A folder in the way is an error, and it stays.
    std::filesystem::create_directories(persistent / "dir");
    EXPECT_THROW(Util::WriteAllText((persistent / "dir").string(), "x"), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(persistent / "dir"));
}

TEST_F(UtilTest, StoredSettingsUseHashedKeys) {
    Util::SetBool("sound", true);
    // Booleans are stored as the texts "True" and "False", so they can also be read as strings.
    EXPECT_EQ(Util::GetString("sound"), "True");
    EXPECT_TRUE(Util::GetBool("sound"));
    Util::SetBool("sound", false);
    EXPECT_EQ(Util::GetString("sound"), "False");
    // A stored false wins over the default of true; the default applies when the key is absent.
    EXPECT_FALSE(Util::GetBool("sound", true));
    EXPECT_TRUE(Util::GetBool("never", true));
    EXPECT_FALSE(Util::GetBool("never", false));
    Util::SetString("name", "kelp");
    EXPECT_TRUE(kelp::Settings::HasKey(Util::GetTextMD5("name")));
    EXPECT_FALSE(kelp::Settings::HasKey("name"));
    Util::SetInt("n", 5);
    Util::SetFloat("f", 1.5f);
    EXPECT_EQ(Util::GetInt("n"), 5);
    EXPECT_FLOAT_EQ(Util::GetFloat("f"), 1.5f);
    // The empty key hashes to an empty string, so it is stored under "" itself.
    Util::SetString("", "empty key");
    EXPECT_TRUE(kelp::Settings::HasKey(""));
    Util::DeleteKey("n");
    // Deletion hashes the key in the same way as storing, so the value is gone and the default
    // comes back.
    EXPECT_EQ(Util::GetInt("n", -1), -1);
    Util::Save();
    Util::DeleteAll();
    EXPECT_EQ(Util::GetString("name", "gone"), "gone");
}

TEST_F(UtilTest, IdentifiersAndClock) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string r = Util::Get32Random();
        ASSERT_EQ(r.size(), 32u);
        EXPECT_EQ(r.find_first_not_of("0123456789abcdef"), std::string::npos);
        // The 13th digit is the version digit of a random (version 4) UUID written without dashes.
        EXPECT_EQ(r[12], '4');
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_EQ(Util::GetStringBuilder({"a", "", "bc"}), "abc");
    using namespace std::chrono;
    auto before = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    int32_t now = Util::Now();
    auto after = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // The two readings around the call bracket it, so a second boundary in between cannot fail the
    // test.
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    auto local = Util::DateNow().time_since_epoch();
    auto utc = system_clock::now().time_since_epoch();
    // DateNow carries local time, so its distance from UTC is the zone offset, which is at most 14
    // hours.
    EXPECT_LT(std::chrono::abs(local - utc), hours(15));
}

} // namespace
