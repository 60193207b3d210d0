/*
 * Keeps one resolver for the process in a function-local static, built on first use; lookups give
 * none while it is empty.
 */
#include "engine/asset/AssetResolver.h"

namespace kelp {
namespace {

AssetResolverFn& installed() {
    static AssetResolverFn fn;
    return fn;
}

} // namespace

void AssetResolver::Set(AssetResolverFn resolver) { installed() = std::move(resolver); }

Ref<Object> AssetResolver::Resolve(const std::string& assetPath, const TypeInfo* expected) {
    const AssetResolverFn& fn = installed();
    return fn ? fn(assetPath, expected) : Ref<Object>();
}

} // namespace kelp
