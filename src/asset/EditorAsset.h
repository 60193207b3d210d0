// EditorAsset: the entry kind of development builds, whose one asset comes straight from the
// project (set by the development tooling through setMainAsset). Owns that asset. Nothing in
// the device build creates one. Main thread only.
#pragma once

#include "asset/OstraAsyncAsset.h"

namespace Framework::OstraAsset {

class EditorAsset : public OstraAsyncAsset {
    KELP_OBJECT(EditorAsset, OstraAsyncAsset)
public:
    explicit EditorAsset(std::string url) : OstraAsyncAsset(std::move(url)) {}

    bool isDone() const override { return m_mainAsset != nullptr; }
    float progress() const override;
    std::string error() const override;
    // The text and bytes of the main asset when it is a text asset.
    std::string text() const override;
    std::span<const uint8_t> bytes() const override;
    // The main asset, whatever the name.
    kelp::Object* GetAsset(const std::string& name) const override { return m_mainAsset.get(); }
    void Unload(bool unloadAllLoadedObjects) override;

    void setMainAsset(kelp::Ref<kelp::Object> asset) { m_mainAsset = std::move(asset); }

private:
    kelp::Ref<kelp::Object> m_mainAsset;
};

} // namespace Framework::OstraAsset
