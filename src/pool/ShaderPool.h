// ShaderPool: shaders by name, filled from an array scripts loaded; a request hands out the shared
// shader, or the engine's shader of that name when the pool does not hold it. Main thread only.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Shader.h"
#include "singleton/Singleton.h"

namespace Framework::Pool {

class ShaderPool : public Singleton::Singleton<ShaderPool> {
public:
    ShaderPool();
    ~ShaderPool() override;

    // Empties the pool, then stores shaders from the start of the array under their names; the
    // walk stops at the first element that is not exactly a shader or whose name is stored.
    void Init(const std::vector<kelp::Ref<kelp::Object>>& shaders);
    // The pooled shader in archive mode, else the engine's shader of that name (none if unknown).
    kelp::Shader* GetShader(const std::string& name);

    const std::unordered_map<std::string, kelp::Ref<kelp::Shader>>& pool() const noexcept { return m_pool; }
    std::string DescribeLedger() const;
    // The live instance, or none (asks without creating one).
    static ShaderPool* existing() noexcept { return g_live; }

private:
    std::unordered_map<std::string, kelp::Ref<kelp::Shader>> m_pool;
    static inline ShaderPool* g_live = nullptr;
};

} // namespace Framework::Pool
