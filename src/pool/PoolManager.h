// PoolManager: the registry of typed pools, one per pool class, keyed by the class's full type
// name. Owns the pools. Main thread only.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "pool/IPool.h"
#include "singleton/CairnSingleton.h"

namespace Framework::Pool {

class PoolManager : public Singleton::CairnSingleton<PoolManager> {
    KELP_OBJECT(PoolManager, Singleton::CairnSingleton<PoolManager>)
public:
    using PoolMap = std::unordered_map<std::string, std::shared_ptr<IPool>>;

    // The key of a pool class: its namespace-qualified name with its type argument.
    static std::string FullTypeName(const std::type_info& type);
    template <class T> static const std::string& KeyOf() {
        static const std::string key = FullTypeName(typeid(T));
        return key;
    }

    int32_t Count() const { return static_cast<int32_t>(m_pools.size()); }
    const PoolMap& pools() const noexcept { return m_pools; }

    // Replaces the registry with a new, empty one.
    void Create(int32_t capacity);
    using CairnSingleton::Create;

    // The pool of class T, made (with room for 64) on first use; shared, so a holder keeps it
    // through a Clear of the registry. Throws std::logic_error when the key holds a pool of
    // another class.
    template <class T> std::shared_ptr<T> Get() { return Get<T>(KeyOf<T>()); }
    template <class T> std::shared_ptr<T> Get(const std::string& typeName) {
        auto it = m_pools.find(typeName);
        if (it == m_pools.end()) {
            auto pool = std::make_shared<T>();
            pool->Create(64);
            it = m_pools.emplace(typeName, std::move(pool)).first;
        }
        auto typed = std::dynamic_pointer_cast<T>(it->second);
        if (!typed) throw std::logic_error("PoolManager: " + typeName + " holds a pool of another class");
        return typed;
    }

    // Removes the pool keyed by the full type name of `t`'s class.
    void Remove(const IPool* t);
    void Remove(const std::string& typeName);
    template <class T> void Remove() { Remove(KeyOf<T>()); }
    template <class T> void Remove(const std::string& typeName) {
        auto it = m_pools.find(typeName);
        if (it != m_pools.end() && dynamic_cast<T*>(it->second.get())) m_pools.erase(it);
    }
    // Clears every pool, then empties the registry.
    void Clear() override;

private:
    PoolMap m_pools;
};

} // namespace Framework::Pool
