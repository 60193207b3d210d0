// LuaHelperApp: the script functions for the application, files below the writable data folder,
// manifests, text helpers and diagnostics. Stateless; scripts see these functions in the LuaHelper
// table, beside Util's stored-settings functions. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "io/ManifestConfig.h"
#include "shell/CompositeFormat.h"

class LuaHelperApp {
public:
    // Application.
    static bool isEditor();
    static std::string persistentDataPath();
    static int32_t targetFrameRate();
    static void setTargetFrameRate(int32_t fps);
    // Ends the run after the current frame.
    static void Quit();
    static void OpenURL(std::string_view url);
    static void ShowReporter();
    static std::string GetAllLog();
    static std::string GetProfilerData();
    // A scheduler timer every `time` seconds without end, with one shared empty action.
    static void OpenMemoryCheck(float time, float size);
    static void AtlasRequested();

    // Files. DeleteFileOrDirectory takes a path inside the writable data folder (absolute, or
    // relative to it); the other three take paths relative to it. A path that leaves the folder
    // throws std::invalid_argument and touches nothing.
    static void DeleteFileOrDirectory(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    static std::string Combine(std::string_view path1, std::string_view path2);
    // Every "assets/" removed first.
    static bool FileExists(std::string_view path);
    // "" when there is no such file.
    static std::string GetMD5(std::string_view path);
    static void WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes);

    // Manifests; a text that does not parse throws std::runtime_error and installs nothing.
    // With AppInfo.manifestPublicKey set, UpdateManifestConfig installs only a text whose
    // `signature` (hex Ed25519, as `kelp pack --sign` writes it) verifies; else it throws.
    static void UpdateManifestConfig(std::string_view text, const std::optional<std::string>& signature = std::nullopt);
    static std::shared_ptr<Framework::IO::ManifestConfig> StringToManifestConfig(std::string_view text);
    static void UpdateManifestMappingConfig(std::string_view text);

    // Text and small calculations. None (nullopt) stands for a missing string.
    static std::optional<std::string> TextFormat(const std::optional<std::string>& str, const std::vector<FormatValue>& args);
    static kelp::Vector2 Beizier(kelp::Vector2 start, kelp::Vector2 mid, kelp::Vector2 end, float t);
    // UTF-16 code units.
    static int32_t Length(const std::optional<std::string>& str);
    // `length` UTF-16 units from `startIndex`; throws std::out_of_range outside the text.
    static std::optional<std::string> Substring(const std::optional<std::string>& str, int32_t startIndex, int32_t length);
    static bool StartsWith(const std::optional<std::string>& str, const std::optional<std::string>& start);
    static bool EndsWith(const std::optional<std::string>& str, const std::optional<std::string>& start);
    static bool Contains(const std::optional<std::string>& str, const std::optional<std::string>& start);
    // Pieces between any of the separators, empty ones included; no separators: white space.
    static std::vector<std::string> Split(const std::optional<std::string>& str, const std::vector<char32_t>& separator);
    static void SetClipboardData(std::string_view data);

};
