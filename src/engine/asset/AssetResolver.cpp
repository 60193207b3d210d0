/*
 * Keeps one lookup function in the current world's state and forwards path lookups to it, so Set
 * and Resolve must run under the same world to meet.
 */
#include "engine/asset/AssetResolver.h"
#include "engine/core/World.h"

namespace kelp {
namespace {

struct InstalledResolver {
    AssetResolverFn fn;
};

AssetResolverFn& installed() { return World::current().get<InstalledResolver>().fn; }

} // namespace

void AssetResolver::Set(AssetResolverFn resolver) { installed() = std::move(resolver); }

Ref<Object> AssetResolver::Resolve(const std::string& assetPath, const TypeInfo* expected) {
    const AssetResolverFn& fn = installed();
    return fn ? fn(assetPath, expected) : Ref<Object>();
}

} // namespace kelp
