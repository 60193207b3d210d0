// Skeleton data for tests from a JSON text, every atlas texture a solid `size` x `size` square,
// and a skeleton placed on an inactive child of an object.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/graphics/Texture.h"
#include "engine/scene/Quarl.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

namespace kelp::test {

inline Ref<SkeletonData> ToySkeleton(const char* json, int size = 4, Color32 color = Color32{255, 255, 255, 255}) {
    auto tex = makeRef<Texture>(size, size, std::vector<Color32>(static_cast<size_t>(size * size), color));
    std::string error;
    auto data = SkeletonData::FromJson("toy", nlohmann::json::parse(json), [tex](const std::string&, const TypeInfo&) {
        return Ref<Object>(tex);
    }, &error);
    EXPECT_TRUE(data) << error;
    return data;
}

// A skeleton of `data` on "Holder", an inactive child of `root`.
inline SkeletonAnimation* InactiveSkeletonBelow(Quarl& root, const Ref<SkeletonData>& data) {
    auto holder = Quarl::Create("Holder", root.transform());
    auto* anim = holder->AddComponent<SkeletonAnimation>();
    anim->setSkeletonDataAsset(data);
    holder->SetActive(false);
    return anim;
}

} // namespace kelp::test
