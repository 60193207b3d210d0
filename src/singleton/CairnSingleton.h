// CairnSingleton<T>: the component singleton base. The instance lives as a T component on its
// own scene object, named after T and kept across scene changes; instance() makes it on first
// use. T declares KELP_OBJECT(T, CairnSingleton<T>). The world's teardown drops the stored
// instance. Main thread only.
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"
#include "engine/core/World.h"
#include "singleton/TypeName.h"

namespace Framework::Singleton {

template <class T>
class CairnSingleton : public kelp::Behaviour {
public:
    // False when there is none, or its object was destroyed.
    static bool hasInstance() { return kelp::isAlive(g_instance) && kelp::isAlive(g_instance->quarl()); }

    static T* instance() {
        if (!hasInstance()) {
            kelp::Ref<kelp::Quarl> quarl = kelp::Quarl::Create(TypeName<T>());
            quarl->setDontDestroyOnLoad(true);
            // Adding the component runs its creation step, which stores it already.
            T* added = quarl->template AddComponent<T>();
            if (!hasInstance()) SetInstance(added);
        }
        return g_instance.get();
    }

    static void SetInstance(T* instance) {
        if (!g_registered) {
            g_registered = true;
            kelp::World::current().atTeardown([] {
                g_instance.reset();
                g_registered = false;
            });
        }
        g_instance = kelp::Ref<T>(instance);
    }

    // A hook that does nothing; calling it through instance() forces the creation.
    virtual void OnStart() {}

    // Creation step: the first component of the class becomes the instance, then Create() runs.
    void Awake() override {
        if (!hasInstance()) {
            quarl()->setName(TypeName<T>());
            quarl()->setDontDestroyOnLoad(true);
            SetInstance(quarl()->template GetComponent<T>());
        }
        Create();
    }

    // Writes "单例 {0} 实例化" with the class name.
    virtual void Create() { kelp::Log::Info("单例 " + TypeName<T>() + " 实例化"); }
    virtual void Clear() {}

private:
    static inline kelp::Ref<T> g_instance;
    static inline bool g_registered = false;
};

} // namespace Framework::Singleton
