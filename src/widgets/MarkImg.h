// MarkImg: the table of inline images a TextEx's image markup names: per entry a sprite sequence
// with its frame timing; the entry "_" holds the sprite that textures the underlines. Every sprite
// lies in the table's one atlas texture, which the overlay draws with. Built from a data asset
// {"type": "MarkImg", "m_mainTexture": image path, "m_config": [entries]} (docs/templates.md).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/graphics/Texture.h"

// One named image of a MarkImg.
struct MarkImgEntry {
    std::string m_name;
    float m_intervalTime = 0.05f;     // seconds per frame
    bool m_loop = false;              // wrap after the last frame, else rest on it
    float m_loopIntervalTime = 0.5f;  // extra time on the last frame before wrapping
    std::vector<kelp::Ref<kelp::Sprite>> m_sprite;

    const std::string& name() const noexcept { return m_name; }
    float intervalTime() const noexcept { return m_intervalTime; }
    bool loop() const noexcept { return m_loop; }
    float loopIntervalTime() const noexcept { return m_loopIntervalTime; }
    const std::vector<kelp::Ref<kelp::Sprite>>& sprite() const noexcept { return m_sprite; }
    kelp::Sprite* mainSprite() const noexcept { return m_sprite.empty() ? nullptr : m_sprite.front().get(); }
};

class MarkImg : public kelp::Object {
    KELP_OBJECT(MarkImg, kelp::Object)
public:
    using Img = MarkImgEntry;
    // Finds a texture by its asset path (none when absent).
    using TextureLookup = std::function<kelp::Ref<kelp::Texture>(std::string_view path)>;

    explicit MarkImg(std::string name = "MarkImg") : kelp::Object(std::move(name)) {}

    // Reads a data asset document; none, with `error` naming the first fault, when it is not one.
    static kelp::Ref<MarkImg> FromData(std::string name, const nlohmann::json& doc, const TextureLookup& textures,
                                       std::string& error);

    kelp::Ref<kelp::Texture> m_mainTexture;
    std::vector<Img> m_config;

    // The entry of that name (the first one when a name repeats); null when absent.
    const Img* Get(std::string_view name) const;

private:
    // Name → index into m_config, built on the first Get.
    mutable std::vector<std::pair<std::string, size_t>> m_lookup;
    mutable size_t m_lookupBuiltFor = static_cast<size_t>(-1);
};
