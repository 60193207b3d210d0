// Manifest and mapping readers: the first byte picks the reader, the rest is the text.
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "io/ManifestConfig.h"
#include "io/ManifestMappingConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    kelp::World world;
    kelp::Log::SetStderrEnabled(false);
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] & 1) {
            auto manifest = Framework::IO::ManifestConfig::FromJson(text);
            Framework::IO::ManifestConfig::FromJson(manifest->ToJson());
        } else {
            auto mapping = Framework::IO::ManifestMappingConfig::FromJson(text);
            Framework::IO::ManifestMappingConfig::FromJson(mapping->ToJson());
        }
    } catch (const std::exception&) {
        // A refused text is the expected outcome for most inputs.
    }
    return 0;
}
