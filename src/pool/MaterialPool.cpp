#include "pool/MaterialPool.h"

#include <memory>

#include "engine/core/Log.h"
#include "pool/AssetPool.h"
#include "pool/PoolLedger.h"
#include "shell/App.h"

namespace Framework::Pool {

MaterialPool::MaterialPool() { g_live = this; }
MaterialPool::~MaterialPool() {
    // A later instance may have taken the pointer over, and then it must stay.
    if (g_live == this) g_live = nullptr;
}

void MaterialPool::Init(const std::vector<kelp::Ref<kelp::Object>>& materials) {
    m_pool.clear();
    for (const auto& item : materials) {
        auto material = kelp::as<kelp::Material>(item);
        if (!material || m_pool.contains(material->name())) break;
        m_pool.emplace(material->name(), material);
        kelp::Log::Info("Material: " + material->name());
    }
}

kelp::Ref<kelp::Material> MaterialPool::GetMaterial(const std::string& name) {
    kelp::Ref<kelp::Material> found;
    if (App::abMode()) {
        auto it = m_pool.find(name);
        if (it == m_pool.end()) return nullptr;
        kelp::Log::Info("GetMaterial: " + name);
        found = it->second;
    } else {
        // The answer comes now, or later when a load of the name is already under way: the
        // callback owns where it writes.
        auto answer = std::make_shared<kelp::Ref<kelp::Material>>();
        AssetPool::instance()->LoadObjectFromPool(
            "res/material/" + name,
            [answer](kelp::Object* asset) { *answer = kelp::Ref<kelp::Material>(kelp::as<kelp::Material>(asset)); }, false);
        found = std::move(*answer);
    }
    return kelp::isAlive(found) ? kelp::makeRef<kelp::Material>(*found) : nullptr;
}

std::string MaterialPool::DescribeLedger() const { return PoolLedger::Names(m_pool); }

} // namespace Framework::Pool
