// OstraAsyncAsset: the shared entry behind callers' handles for one loadable file: its address,
// load state, and the lists that decide its release (dependencies, dependants, outside holders).
// Entries own their dependencies and their holders; dependants are known by plain pointer and
// take themselves out of that list when they go. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace Framework::OstraAsset {

using AssetMap = std::unordered_map<std::string, kelp::Ref<kelp::Object>>;

class OstraAsyncAsset : public kelp::Object {
    KELP_OBJECT(OstraAsyncAsset, kelp::Object)
public:
    enum class LoadState : int { None = 0, Wait = 1, Loading = 2, Complete = 3, Unload = 4 };

    explicit OstraAsyncAsset(std::string url);
    ~OstraAsyncAsset() override;

    virtual std::string fullUrl() const { return m_url; }
    virtual bool loadComplete() const { return m_loadComplete; }
    virtual bool isDone() const { return false; }
    virtual float progress() const { return 0.f; }
    virtual std::string error() const { return {}; }
    virtual std::string text() const { return {}; }
    virtual std::span<const uint8_t> bytes() const { return {}; }
    virtual void AsyncLoad() { m_loadState = LoadState::Loading; }
    virtual void Complete() { m_loadComplete = true; }
    virtual std::vector<kelp::Ref<kelp::Object>> LoadAllAssets() const { return {}; }
    virtual kelp::Object* GetAsset(const std::string& name) const = 0;
    // The entry's assets by name; none for kinds without a table.
    virtual const AssetMap* GetAllAsset() const { return nullptr; }
    virtual void AddDependent(OstraAsyncAsset* asset);
    virtual void AddReference(OstraAsyncAsset* asset);
    virtual void RemoveReference(OstraAsyncAsset* asset);
    virtual void AddRefObj(kelp::Object* refObj);
    virtual void RemoveRefObj(kelp::Object* refObj);
    virtual void Unload(bool unloadAllLoadedObjects) { m_loadState = LoadState::Unload; }
    // Blocks until the open or read started by AsyncLoad has finished (synchronous loads).
    virtual void Finish() {}

    const std::string& url() const noexcept { return m_url; }
    LoadState loadState() const noexcept { return m_loadState; }
    int referenceCount() const noexcept { return static_cast<int>(m_reference.size()); }
    int dependentCount() const noexcept { return static_cast<int>(m_dependent.size()); }
    int refObjCount() const noexcept { return static_cast<int>(m_refObj.size()); }
    const std::vector<kelp::Ref<OstraAsyncAsset>>& GetDependentList() const noexcept { return m_dependent; }
    const std::vector<OstraAsyncAsset*>& GetReferenceList() const noexcept { return m_reference; }

protected:
    std::string m_url;
    LoadState m_loadState = LoadState::Wait;
    // Last progress read (only the development entry stores it).
    mutable float m_progress = 0.f;
    bool m_loadComplete = false;
    // Archives this entry needs.
    std::vector<kelp::Ref<OstraAsyncAsset>> m_dependent;
    // Archives that need this entry.
    std::vector<OstraAsyncAsset*> m_reference;
    // Outside holders (callers' handles); the same holder may stand twice.
    std::vector<kelp::Ref<kelp::Object>> m_refObj;
};

const char* LoadStateName(OstraAsyncAsset::LoadState state) noexcept;

} // namespace Framework::OstraAsset
