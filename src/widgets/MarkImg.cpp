/*
 * Builds the image table from a JSON document and finds its entries by name. FromData validates as
 * it reads and hands out a table only if each entry passes; the first fault fills error and gives
 * an empty Ref. Get searches a sorted index that it builds on demand, and the pointer it returns
 * leads into m_config, so it holds only until that vector is changed.
 */
#include "widgets/MarkImg.h"

#include <algorithm>

const MarkImg::Img* MarkImg::Get(std::string_view name) const {
    // The initial value, the largest size_t, forces a build on the first call, even for an empty
    // table. After that only a different entry count triggers a rebuild, so entries must not be
    // renamed or reordered in place once Get has run.
    if (m_lookupBuiltFor != m_config.size()) {
        m_lookup.clear();
        for (size_t i = 0; i < m_config.size(); ++i) m_lookup.emplace_back(m_config[i].m_name, i);
        // Only names are compared, and the stable sort keeps repeated names in config order. With
        // entries a, b, a the index becomes a→0, a→2, b→1, and the search for "a" lands on 0.
        std::stable_sort(m_lookup.begin(), m_lookup.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_lookupBuiltFor = m_config.size();
    }
    auto it = std::lower_bound(m_lookup.begin(), m_lookup.end(), name,
                               [](const auto& e, std::string_view n) { return e.first < n; });
    // lower_bound gives the first name not below the wanted one, which may be a different name,
    // hence the comparison.
    return it != m_lookup.end() && it->first == name ? &m_config[it->second] : nullptr;
}

kelp::Ref<MarkImg> MarkImg::FromData(std::string name, const nlohmann::json& doc, const TextureLookup& textures,
                                     std::string& error) {
    auto fail = [&](std::string why) {
        error = "MarkImg " + name + ": " + why;
        return kelp::Ref<MarkImg>();
    };
    if (!doc.is_object()) return fail("not a JSON object");
    const auto config = doc.find("m_config");
    if (config == doc.end() || !config->is_array()) return fail("\"m_config\" must be an array of entries");
    const auto texture = doc.find("m_mainTexture");
    if (texture == doc.end() || !texture->is_string()) return fail("\"m_mainTexture\" must name the atlas image");
    auto table = kelp::makeRef<MarkImg>(name);
    table->m_mainTexture = textures(texture->get<std::string>());
    // The atlas has to be resolved before the entries, because each frame is checked against its
    // width and height.
    if (!kelp::isAlive(table->m_mainTexture)) return fail("no image '" + texture->get<std::string>() + "'");
    const float tw = static_cast<float>(table->m_mainTexture->width()), th = static_cast<float>(table->m_mainTexture->height());
    for (size_t i = 0; i < config->size(); ++i) {
        const nlohmann::json& e = (*config)[i];
        const std::string where = "entry " + std::to_string(i);
        if (!e.is_object() || !e.contains("m_name") || !e["m_name"].is_string())
            return fail(where + " needs a string \"m_name\"");
        Img img;
        img.m_name = e["m_name"].get<std::string>();
        auto number = [&](const char* key, float& out) {
            // A missing key counts as valid and leaves the entry's default in place, such as 0.05
            // s per frame.
            if (!e.contains(key)) return true;
            if (!e[key].is_number() || e[key].get<double>() < 0) return false;
            out = e[key].get<float>();
            return true;
        };
        if (!number("m_intervalTime", img.m_intervalTime) || !number("m_loopIntervalTime", img.m_loopIntervalTime))
            return fail(where + " (" + img.m_name + "): times must be numbers of seconds, not below 0");
        if (e.contains("m_loop")) {
            if (!e["m_loop"].is_boolean()) return fail(where + " (" + img.m_name + "): \"m_loop\" must be true or false");
            img.m_loop = e["m_loop"].get<bool>();
        }
        // An entry without this key is accepted and has no frames; its mainSprite() is then null.
        if (e.contains("m_sprite")) {
            const std::string badFrame = where + " (" + img.m_name + "): \"m_sprite\" must be a list of [x, y, width, height] inside the atlas";
            if (!e["m_sprite"].is_array()) return fail(badFrame);
            for (const auto& r : e["m_sprite"]) {
                if (!r.is_array() || r.size() != 4) return fail(badFrame);
                float v[4];
                for (int k = 0; k < 4; ++k) {
                    if (!r[k].is_number()) return fail(badFrame);
                    v[k] = r[k].get<float>();
                }
                // Frames may touch the atlas edge but not cross it, and need a positive size. In
                // an atlas 256 wide, x 200 with width 56 ends at 256 and passes, while x 201
                // fails.
                if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > tw || v[1] + v[3] > th) return fail(badFrame);
                img.m_sprite.push_back(kelp::makeRef<kelp::Sprite>(table->m_mainTexture, kelp::Rect{v[0], v[1], v[2], v[3]}));
            }
        }
        table->m_config.push_back(std::move(img));
    }
    return table;
}
