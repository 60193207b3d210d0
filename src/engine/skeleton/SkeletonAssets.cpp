/*
 * Adapts the asset system's resolver to the lookup that SkeletonData::FromJson uses for textures
 * and materials.
 */
#include "engine/skeleton/SkeletonAssets.h"

#include "engine/asset/AssetDecoder.h"
#include "engine/skeleton/SkeletonData.h"

namespace kelp {
namespace {

Ref<Object> decodeSkeleton(const std::string& name, const nlohmann::json& doc, const Template::Resolve& resolve,
                           std::string* error) {
    return SkeletonData::FromJson(name, doc, [&](const std::string& path, const TypeInfo& type) {
        // With no resolver the lookup yields none, and loading then fails on the required texture.
        return resolve ? resolve(path, &type) : Ref<Object>();
    }, error);
}

} // namespace

void RegisterSkeletonAssets() { AssetDecoder::SetJsonDecoder(AssetKind::Skeleton, &decodeSkeleton); }

} // namespace kelp
