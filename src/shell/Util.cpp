#include "shell/Util.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <fstream>
#include <stdexcept>

#include "engine/core/Hex.h"
#include "engine/core/Utf16.h"
#include "engine/host/Settings.h"
#include "shell/App.h"
#include "shell/CryptoLibrary.h"

namespace Framework {
namespace {

// Inverts UTF-16 units, not bytes, so its result differs from that of the byte overload: "A" is
// 0x0041 and becomes 0xFFBE, which takes three bytes in UTF-8.
std::string complementText(std::string_view text) {
    std::u16string units = kelp::Utf16::FromUtf8(text);
    for (char16_t& u : units) u = static_cast<char16_t>(~u);
    return kelp::Utf16::ToUtf8(units);
}

// libcrypto, or an exception naming why it cannot be loaded.
const CryptoLibrary& crypto(const char* what) {
    std::string error;
    const CryptoLibrary* c = CryptoLibrary::Find(error);
    if (!c) throw std::runtime_error(std::string(what) + ": " + error);
    return *c;
}

// MD5 over the chunks `feed` hands to its sink.
template <class Feed>
std::string md5(Feed&& feed) {
    const CryptoLibrary& c = crypto("MD5");
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(c.EVP_MD_CTX_new(), c.EVP_MD_CTX_free);
    if (!ctx || c.EVP_DigestInit_ex(ctx.get(), c.EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5: cannot start the digest");
    feed([&](const void* data, size_t n) {
        if (c.EVP_DigestUpdate(ctx.get(), data, n) != 1) throw std::runtime_error("MD5: digest update failed");
    });
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (c.EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) throw std::runtime_error("MD5: digest failed");
    return kelp::ToHex({digest, len});
}

void writeFile(const std::string& path, const void* data, size_t size) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) throw std::runtime_error("cannot create the folder of " + path + ": " + ec.message());
    }
    fs::path temp = target;
    temp += ".kelp-tmp";
    fs::remove(temp, ec); // a link planted under the temporary name is not followed
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out || !out.flush()) {
            int err = errno;
            out.close();
            fs::remove(temp, ec);
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(err));
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::runtime_error("cannot write " + path + ": " + ec.message());
    }
}

} // namespace

std::string Util::GetPlatform() { return "Android"; }

// Changes the caller's buffer and returns the same span. Inverting twice restores each byte (0x4C,
// 0xB3, 0x4C), which is why decryption simply calls this.
std::span<uint8_t> Util::SimpleEncrypt(std::span<uint8_t> bytes) {
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    return bytes;
}
std::span<uint8_t> Util::SimpleDecrypt(std::span<uint8_t> bytes) { return SimpleEncrypt(bytes); }
std::string Util::SimpleEncrypt(std::string_view text) { return complementText(text); }
std::string Util::SimpleDecrypt(std::string_view text) { return complementText(text); }

void Util::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    writeFile(path, bytes.data(), bytes.size());
}
void Util::WriteAllText(const std::string& path, std::string_view text) { writeFile(path, text.data(), text.size()); }

// Empty input still yields a digest here, unlike in GetTextMD5, which returns an empty string.
std::string Util::GetMD5(std::span<const uint8_t> bytes) {
    return md5([&](auto&& sink) { sink(bytes.data(), bytes.size()); });
}

// The string is a file path whose contents are hashed; use GetTextMD5 to hash the text itself. A
// missing or unopenable file gives an empty string, but an error while reading throws.
std::string Util::GetMD5(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    return md5([&](auto&& sink) {
        // Reads in blocks of 65536 bytes. The last, shorter block makes read() fail although it
        // delivered data, so the loop also looks at gcount().
        char buf[1 << 16];
        while (in.read(buf, sizeof buf) || in.gcount() > 0) sink(buf, static_cast<size_t>(in.gcount()));
        // Tells a read error from the normal end of the file; otherwise the digest of a part would
        // pass for that of the whole.
        if (in.bad()) throw std::runtime_error("MD5: cannot read " + file);
    });
}

std::string Util::GetTextMD5(std::string_view txt) {
    if (txt.empty()) return "";
    return md5([&](auto&& sink) { sink(txt.data(), txt.size()); });
}

// Stored names are digests, so a change to GetTextMD5 would make existing settings unreachable.
std::string Util::GetString(std::string_view key, std::string_view defaultValue) {
    return kelp::Settings::GetString(GetTextMD5(key), defaultValue);
}
int32_t Util::GetInt(std::string_view key, int32_t defaultValue) { return kelp::Settings::GetInt(GetTextMD5(key), defaultValue); }
float Util::GetFloat(std::string_view key, float defaultValue) { return kelp::Settings::GetFloat(GetTextMD5(key), defaultValue); }
// Kept as text, and only the exact "True" counts: a stored "true" or "1" reads as false even when
// the default is true.
bool Util::GetBool(std::string_view key, bool defaultValue) {
    return GetString(key, defaultValue ? "True" : "False") == "True";
}
void Util::SetString(std::string_view key, std::string_view value) { kelp::Settings::SetString(GetTextMD5(key), value); }
void Util::SetInt(std::string_view key, int32_t value) { kelp::Settings::SetInt(GetTextMD5(key), value); }
void Util::SetFloat(std::string_view key, float value) { kelp::Settings::SetFloat(GetTextMD5(key), value); }
void Util::SetBool(std::string_view key, bool value) { SetString(key, value ? "True" : "False"); }
void Util::DeleteKey(std::string_view key) { kelp::Settings::DeleteKey(GetTextMD5(key)); }
void Util::DeleteAll() { kelp::Settings::DeleteAll(); }
void Util::Save() { kelp::Settings::Save(); }

std::string Util::Get32Random() {
    unsigned char b[16];
    if (crypto("Get32Random").RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("Get32Random: no random bytes");
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return kelp::ToHex(b);
}

std::string Util::GetStringBuilder(const std::vector<std::string>& args) {
    // Adds up the sizes first so that the text is allocated once. The parts are joined with no
    // separator.
    size_t total = 0;
    for (const auto& s : args) total += s.size();
    std::string out;
    out.reserve(total);
    for (const auto& s : args) out += s;
    return out;
}

int32_t Util::Now() {
    using namespace std::chrono;
    return static_cast<int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

Util::LocalDateTime Util::DateNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Shifts the UTC time by the local offset, daylight saving included: with an offset of 3600,
    // 12:00 UTC becomes 13:00. The fraction of a second is kept, as only the offset comes from the
    // tm fields.
    return LocalDateTime(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

std::string Util::GetDeviceUniqueIdentifier() {
    std::string id = App::deviceUniqueIdentifier();
    // Only a 32-character id can be split into the 8-4-4-4-12 groups; another length gives an
    // empty string. The last substr takes the 12 characters left from position 20.
    if (id.size() != 32) return "";
    return id.substr(0, 8) + '-' + id.substr(8, 4) + '-' + id.substr(12, 4) + '-' + id.substr(16, 4) + '-' + id.substr(20);
}

} // namespace Framework
