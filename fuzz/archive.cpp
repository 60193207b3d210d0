// Archive reader: any bytes opened as an archive, every asset loaded, then unloaded.
#include <cstdint>
#include <vector>

#include "engine/asset/Archive.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelp::Log::SetStderrEnabled(false);
    std::string error;
    kelp::Ref<kelp::Archive> archive = kelp::Archive::LoadFromMemory(std::vector<uint8_t>(data, data + size), &error);
    if (!archive) return 0;
    archive->LoadAllAssets();
    archive->Unload(true);
    return 0;
}
