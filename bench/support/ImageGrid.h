// The 300 images the UI drawing benchmarks lay out in a 20-column grid below `root`: every third
// one shows a 64x64 gradient sprite, every third a translucent blue, the rest plain white.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace kelp::bench {

inline std::vector<Image*> ImageGrid(Transform* root) {
    auto tex = makeRef<Texture>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            tex->setPixel(x, y, Color32{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 128, 255});
    auto sprite = makeRef<Sprite>(tex, Rect{0, 0, 64, 64});
    std::vector<Image*> images;
    for (int i = 0; i < 300; ++i) {
        auto q = Quarl::CreateUI("G" + std::to_string(i), root);
        q->rectTransform()->setSizeDelta({60, 40});
        q->rectTransform()->setAnchoredPosition({-610.f + (i % 20) * 64.f, 330.f - (i / 20) * 46.f});
        auto* img = q->AddComponent<Image>();
        if (i % 3 == 0) img->setSprite(sprite);
        if (i % 3 == 2) img->setColor(Color{0.2f, 0.6f, 1, 0.5f});
        images.push_back(img);
    }
    return images;
}

} // namespace kelp::bench
