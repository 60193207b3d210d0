/*
 * Serves the assets of one zip archive, decoding each on first request. The constructor indexes
 * the entry names; every lookup then ends in load(), which keeps decoded assets and remembers
 * failures. While an asset decodes, the paths it refers to come back through ResolvePath, which
 * may load further entries of the same archive.
 */
#include "engine/asset/Archive.h"

#include "engine/asset/ArchiveRequest.h"
#include "engine/asset/AssetDecoder.h"
#include "engine/asset/AssetKind.h"
#include "engine/asset/AssetRequest.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/ZipReader.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture.h"

namespace kelp {

Archive::Archive(std::string path, std::unique_ptr<ZipReader> zip) : Object(std::move(path)), m_zip(std::move(zip)) {
    for (const std::string& n : m_zip->names()) {
        AssetKind kind = KindOfAsset(n);
        // Scenes only set the flag and are not loadable by name; other known kinds are listed once
        // each, in archive order.
        if (kind == AssetKind::Scene) m_streamedScenes = true;
        else if (kind != AssetKind::Unknown && m_assetIndex.insert(n).second) m_assetNames.push_back(n);
    }
}

Archive::~Archive() = default;

Ref<Archive> Archive::open(std::string path, std::unique_ptr<ZipReader> zip, const std::string& why, std::string* error) {
    if (!zip) {
        Log::Warning("Archive " + path + " cannot be opened: " + why);
        if (error) *error = why;
        return nullptr;
    }
    return Ref<Archive>(new Archive(std::move(path), std::move(zip)));
}

Ref<Archive> Archive::LoadFromFile(const std::string& path, std::string* error) {
    std::string why;
    auto zip = ZipReader::OpenFile(path, &why);
    return open(path, std::move(zip), why, error);
}

Ref<Archive> Archive::LoadFromMemory(std::vector<uint8_t> bytes, std::string* error) {
    std::string why;
    auto zip = ZipReader::OpenMemory(std::move(bytes), &why);
    return open("(memory)", std::move(zip), why, error);
}

Ref<ArchiveRequest> Archive::LoadFromFileAsync(const std::string& path) { return makeRef<ArchiveRequest>(path); }

bool Archive::Contains(const std::string& name) const {
    // Only the query is lowered here, so the lookup relies on indexed names being lower case.
    return m_assetIndex.count(ToLowerAscii(name)) > 0;
}

// Returns null for a name that is absent, has failed before or is being decoded right now. The
// pointer leads into m_loaded, so it must not be kept past Unload.
DecodedAsset* Archive::load(const std::string& lower) {
    if (auto it = m_loaded.find(lower); it != m_loaded.end()) return &it->second;
    if (!m_zip || m_failed.count(lower) || m_loading.count(lower) || !Contains(lower)) return nullptr;
    std::string error;
    std::vector<uint8_t> bytes, settings;
    DecodedAsset loaded;
    std::string settingsName = lower + ".json";
    // Settings are looked up for images only, under the full name plus ".json": "assets/a.png" has
    // "assets/a.png.json". If that entry exists but cannot be read, the image fails too.
    bool hasSettings = KindOfAsset(lower) == AssetKind::Image && m_zip->contains(settingsName);
    // Marks the asset for the length of its decode, so a reference leading back to it ends instead
    // of recursing forever.
    m_loading.insert(lower);
    if (m_zip->read(lower, bytes, &error) && (!hasSettings || m_zip->read(settingsName, settings, &error))) {
        auto resolve = [this](const std::string& path, const TypeInfo* expected) { return ResolvePath(path, expected); };
        loaded = AssetDecoder::DecodeEntry(lower, std::move(bytes), hasSettings ? &settings : nullptr, resolve, &error);
    }
    m_loading.erase(lower);
    if (Ref<Texture> texture = as<Texture>(loaded.main)) {
        // Widened before multiplying, so large dimensions do not overflow 32 bits.
        uint64_t size = static_cast<uint64_t>(texture->width()) * texture->height() * sizeof(Color32);
        if (m_decodedImageBytes + size > kDecodedImageBudget) {
            error = "its pixels would take the archive's decoded images beyond " +
                    std::to_string(kDecodedImageBudget >> 20) + " MiB";
            // Emptying the result sends it down the failure path below; its size is not added to
            // the total.
            loaded = {};
        } else {
            m_decodedImageBytes += size;
        }
    }
    if (!loaded.main) {
        Log::Error("Archive " + name() + ": asset " + lower + " cannot be loaded: " + error);
        // A failed asset is not tried again, so its error is logged once.
        m_failed.insert(lower);
        return nullptr;
    }
    return &m_loaded.emplace(lower, std::move(loaded)).first->second;
}

Ref<Object> Archive::LoadAsset(const std::string& name, const TypeInfo* type) {
    DecodedAsset* d = load(ToLowerAscii(name));
    return d ? d->pick(type) : nullptr;
}

Ref<AssetRequest> Archive::LoadAssetAsync(const std::string& name, const TypeInfo* type) {
    return makeRef<AssetRequest>(Ref<Archive>(this), name, type);
}

std::vector<Ref<Object>> Archive::LoadAllAssets() {
    std::vector<Ref<Object>> out;
    for (const std::string& n : m_assetNames)
        if (Ref<Object> o = LoadAsset(n)) out.push_back(std::move(o));
    return out;
}

// The archive's own entry comes first: "UI/Icon.png" is sought as "assets/ui/icon.png". If it is
// absent, still decoding or yields nothing for the expected type, AssetResolver gets the path as
// given.
Ref<Object> Archive::ResolvePath(const std::string& assetPath, const TypeInfo* expected) {
    std::string full = "assets/" + ToLowerAscii(assetPath);
    if (Contains(full) && !m_loading.count(full))
        if (Ref<Object> o = LoadAsset(full, expected)) return o;
    return AssetResolver::Resolve(assetPath, expected);
}

// With false, loaded objects live on for whoever still holds a Ref. Afterwards load() finds no zip
// and returns null, though Contains still answers from the index.
void Archive::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects)
        for (auto& [name, l] : m_loaded) {
            if (l.sprite && l.sprite->alive()) l.sprite->destroyObject();
            if (l.main && l.main->alive()) l.main->destroyObject();
        }
    m_loaded.clear();
    m_zip.reset();
}

void Archive::destroyObject() {
    Unload(false);
    markDead();
}

} // namespace kelp
