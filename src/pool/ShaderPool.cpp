/*
 * Hands out the stored shader itself, not a copy. The map is consulted only in archive mode; a
 * miss there, like a request in the other mode, ends at the engine's Find.
 */
#include "pool/ShaderPool.h"

#include "engine/core/Log.h"
#include "pool/PoolLedger.h"
#include "shell/App.h"

namespace Framework::Pool {

ShaderPool::ShaderPool() { g_live = this; }
ShaderPool::~ShaderPool() {
    if (g_live == this) g_live = nullptr;
}

void ShaderPool::Init(const std::vector<kelp::Ref<kelp::Object>>& shaders) {
    m_pool.clear();
    for (const auto& item : shaders) {
        // Exact type comparison: an object of a derived class ends the walk too, and a match makes
        // the static_cast below valid.
        if (!item || &item->type() != &kelp::Shader::staticType()) break;
        kelp::Ref<kelp::Shader> shader(static_cast<kelp::Shader*>(item.get()));
        if (m_pool.contains(shader->name())) break;
        m_pool.emplace(shader->name(), shader);
        kelp::Log::Info("Shader: " + shader->name());
    }
}

kelp::Shader* ShaderPool::GetShader(const std::string& name) {
    if (App::abMode()) {
        auto it = m_pool.find(name);
        if (it != m_pool.end()) {
            kelp::Log::Info("GetShader: " + name);
            // The map keeps the reference; the next Init drops it.
            return it->second.get();
        }
    }
    return kelp::Shader::Find(name);
}

std::string ShaderPool::DescribeLedger() const { return PoolLedger::Names(m_pool); }

} // namespace Framework::Pool
