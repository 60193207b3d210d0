#include "shell/Util.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <fstream>
#include <stdexcept>

#include "engine/host/Settings.h"
#include "shell/App.h"

namespace Framework {
namespace {

// UTF-8 (lone surrogates allowed in their three-byte form) to UTF-16 units; bad bytes become U+FFFD.
std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok) ok = cp >= minimum[len] && cp <= 0x10FFFF;
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 units to UTF-8; a surrogate without its partner is written as its own code point.
std::string toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size() * 3);
    for (size_t i = 0; i < s.size(); ++i) {
        uint32_t u = s[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

std::string complementText(std::string_view text) {
    std::u16string units = toUtf16(text);
    for (char16_t& u : units) u = static_cast<char16_t>(~u);
    return toUtf8(units);
}

std::string hex(const unsigned char* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    return out;
}

// MD5 over the chunks `feed` hands to its sink.
template <class Feed>
std::string md5(Feed&& feed) {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5: cannot start the digest");
    feed([&](const void* data, size_t n) {
        if (EVP_DigestUpdate(ctx.get(), data, n) != 1) throw std::runtime_error("MD5: digest update failed");
    });
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1) throw std::runtime_error("MD5: digest failed");
    return hex(digest, len);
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

std::string Util::GetMD5(std::span<const uint8_t> bytes) {
    return md5([&](auto&& sink) { sink(bytes.data(), bytes.size()); });
}

std::string Util::GetMD5(const std::string& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    return md5([&](auto&& sink) {
        char buf[1 << 16];
        while (in.read(buf, sizeof buf) || in.gcount() > 0) sink(buf, static_cast<size_t>(in.gcount()));
        if (in.bad()) throw std::runtime_error("MD5: cannot read " + file);
    });
}

std::string Util::GetTextMD5(std::string_view txt) {
    if (txt.empty()) return "";
    return md5([&](auto&& sink) { sink(txt.data(), txt.size()); });
}

std::string Util::GetString(std::string_view key, std::string_view defaultValue) {
    return kelp::Settings::GetString(GetTextMD5(key), defaultValue);
}
int32_t Util::GetInt(std::string_view key, int32_t defaultValue) { return kelp::Settings::GetInt(GetTextMD5(key), defaultValue); }
float Util::GetFloat(std::string_view key, float defaultValue) { return kelp::Settings::GetFloat(GetTextMD5(key), defaultValue); }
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
    if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("Get32Random: no random bytes");
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    return hex(b, sizeof b);
}

std::string Util::GetStringBuilder(const std::vector<std::string>& args) {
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
    return LocalDateTime(now.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

std::string Util::GetDeviceUniqueIdentifier() {
    std::string id = App::deviceUniqueIdentifier();
    if (id.size() != 32) return "";
    return id.substr(0, 8) + '-' + id.substr(8, 4) + '-' + id.substr(12, 4) + '-' + id.substr(16, 4) + '-' + id.substr(20);
}

} // namespace Framework
