/*
 * Derives string keys from type information and removes or empties pools by them; Get in the
 * header stores under the same keys.
 */
#include "pool/PoolManager.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Framework::Pool {

std::string PoolManager::FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && raw ? std::string(raw.get()) : std::string(type.name());
}

void PoolManager::Create(int32_t capacity) {
    m_pools = PoolMap();
    m_pools.reserve(capacity > 0 ? static_cast<size_t>(capacity) : 0);
}

void PoolManager::Remove(const IPool* t) {
    // Dereferencing yields the object's dynamic class rather than IPool.
    if (t) Remove(FullTypeName(typeid(*t)));
}

void PoolManager::Remove(const std::string& typeName) {
    if (!typeName.empty()) m_pools.erase(typeName);
}

void PoolManager::Clear() {
    for (auto& [key, pool] : m_pools) pool->Clear();
    m_pools.clear();
}

} // namespace Framework::Pool
