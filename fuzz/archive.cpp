// Archive reader: any bytes opened as an archive, every asset loaded, then unloaded, in a fresh
// engine world (so every decoder the engine registers takes part).
#include <cstdint>
#include <vector>

#include "engine/asset/Archive.h"
#include "engine/core/Log.h"
#include "engine/world/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelp::Engine world;
    kelp::Log::SetStderrEnabled(false);
    std::string error;
    kelp::Ref<kelp::Archive> archive = kelp::Archive::LoadFromMemory(std::vector<uint8_t>(data, data + size), &error);
    if (!archive) return 0;
    archive->LoadAllAssets();
    archive->Unload(true);
    return 0;
}
