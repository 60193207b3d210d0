// MaterialPool: materials by name, filled from an array scripts loaded; each request hands out a
// new copy owned by the caller. Owns the stored materials. Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Material.h"
#include "singleton/Singleton.h"

namespace Framework::Pool {

class MaterialPool : public Singleton::Singleton<MaterialPool> {
public:
    MaterialPool();
    ~MaterialPool() override;

    // Empties the pool, then stores materials from the start of the array under their names; the
    // walk stops at the first element that is not a material or whose name is already stored.
    void Init(const std::vector<kelp::Ref<kelp::Object>>& materials);
    // A new copy of the named material (from the pool in archive mode, else loaded from
    // "res/material/<name>"), or none.
    kelp::Ref<kelp::Material> GetMaterial(const std::string& name);

    const std::unordered_map<std::string, kelp::Ref<kelp::Material>>& pool() const noexcept { return m_pool; }
    std::string DescribeLedger() const;
    // The live instance, or none (asks without creating one).
    static MaterialPool* existing() noexcept { return g_live; }

private:
    std::unordered_map<std::string, kelp::Ref<kelp::Material>> m_pool;
    static inline MaterialPool* g_live = nullptr;
};

} // namespace Framework::Pool
