// Util: small utilities of the shell: byte-complement scrambling of archived scripts, MD5 in hex,
// file writes that create their folder, stored settings under MD5-hashed keys, random and device
// identifiers, clock values. All static; exposed to scripts whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

class Util {
public:
    using LocalDateTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    // The platform folder name of the build: "Android".
    static std::string GetPlatform();

    // Every byte becomes its complement, in place; returns the same bytes.
    static std::span<uint8_t> SimpleEncrypt(std::span<uint8_t> bytes);
    static std::span<uint8_t> SimpleDecrypt(std::span<uint8_t> bytes);
    // UTF-8 text -> UTF-16LE units -> complement -> back to UTF-8. Lone surrogates the
    // complement makes are kept (as their three-byte form), so decrypting gives the text back.
    static std::string SimpleEncrypt(std::string_view text);
    static std::string SimpleDecrypt(std::string_view text);

    // Create the folder, then replace the file whole (written beside it, then renamed over it).
    // Throws std::runtime_error when the path is not writable.
    static void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
    static void WriteAllText(const std::string& path, std::string_view text);

    // 32 lower-case hex digits. Throws std::runtime_error when the digest fails.
    static std::string GetMD5(std::span<const uint8_t> bytes);
    // MD5 of the file's bytes; "" when there is no such file.
    static std::string GetMD5(const std::string& file);
    // MD5 of the text's bytes; "" for an empty text.
    static std::string GetTextMD5(std::string_view txt);

    // Stored settings, every key hashed with GetTextMD5; booleans as "True"/"False".
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetBool(std::string_view key, bool value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // 32 lower-case hex digits of a new version-4 random GUID.
    static std::string Get32Random();
    static std::string GetStringBuilder(const std::vector<std::string>& args);
    // Whole seconds since 1970-01-01 00:00 UTC.
    static int32_t Now();
    // The current local date and time.
    static LocalDateTime DateNow();
    // App.deviceUniqueIdentifier in 8-4-4-4-12 form; "" unless it has exactly 32 characters.
    static std::string GetDeviceUniqueIdentifier();
};

} // namespace Framework
