// Template reader: any bytes decoded as a ".prefab" asset and, when they are a template,
// instantiated and destroyed, in a fresh engine world.
#include <cstdint>
#include <vector>

#include "engine/asset/AssetDecoder.h"
#include "engine/asset/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "engine/world/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelp::Engine world;
    kelp::Log::SetStderrEnabled(false);
    std::string error;
    kelp::Ref<kelp::Object> decoded =
        kelp::AssetDecoder::Decode("fuzz.prefab", std::vector<uint8_t>(data, data + size), {}, &error);
    if (auto t = kelp::as<kelp::Template>(decoded)) {
        kelp::Ref<kelp::Quarl> root = t->Instantiate();
        if (root) kelp::DestroyImmediate(root.get());
    }
    return 0;
}
