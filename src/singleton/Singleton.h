// Singleton<T>: the plain singleton base. The first access to instance() constructs one T and
// runs its Create(); the world's teardown drops it. Main thread only.
#pragma once

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "singleton/TypeName.h"

namespace Framework::Singleton {

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
    virtual ~Singleton() = default;

    static T& instance() {
        if (!INSTANCE::g_instance) {
            INSTANCE::g_instance = std::make_unique<T>();
            kelp::World::current().atTeardown([] { INSTANCE::g_instance.reset(); });
            INSTANCE::g_instance->Create();
        }
        return *INSTANCE::g_instance;
    }

    // Writes "单例 {0} 实例化" with the class name.
    virtual void Create() { kelp::Log::Info("单例 " + TypeName<T>() + " 实例化"); }
    virtual void Clear() {}

protected:
    Singleton() = default;

private:
    struct INSTANCE {
        static inline std::unique_ptr<T> g_instance;
    };
};

} // namespace Framework::Singleton
