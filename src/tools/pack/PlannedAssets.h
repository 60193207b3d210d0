// PlannedAssets: the assets of a pack plan decoded as the runtime decodes them, each once, with
// the references between them (a material's texture, a skeleton's atlas image) resolved among
// the plan. Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/asset/AssetDecoder.h"
#include "tools/pack/Packer.h"

namespace kelp::tools {

class PlannedAssets {
public:
    explicit PlannedAssets(const Packer& packer);

    // The object of a planned asset (an image with the sprite of its settings); empty, with
    // `error` set, when the runtime would refuse it.
    const DecodedAsset& Decode(const PackedAsset& a, std::string& error);
    // The planned asset at `assetPath` as a `type`; none when it is not planned or does not decode.
    Ref<Object> Resolve(const std::string& assetPath, const TypeInfo* type);

private:
    struct Decoded {
        DecodedAsset asset;
        std::string error;
    };

    std::map<std::string, const PackedAsset*> m_byPath;
    std::map<const PackedAsset*, Decoded> m_decoded;
};

} // namespace kelp::tools
