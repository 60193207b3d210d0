// World: owns the engine's process-wide state, one object per subsystem, made on first use and
// destroyed with the world. One world at a time: `kelp run` and every test fixture make one.
//
// Teardown, in the destructor only: states in order of their rank (a state class may declare
// `static constexpr int kTeardownRank`, default 100; the scene is 0 so scripts' Destroy runs
// while every subsystem still exists), newest first within a rank, then the teardown actions
// (shell singletons' slots) newest first, then the remaining states. A state made during teardown
// is destroyed in the same pass. Main thread only; current() may be read from worker threads
// while the world lives.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kelp {

class World {
public:
    World();
    virtual ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world; aborts with a message when there is none.
    static World& current() {
        World* w = s_live.load(std::memory_order_acquire);
        if (!w) [[unlikely]] noWorld();
        return *w;
    }
    // The live world, or null.
    static World* find() noexcept { return s_live.load(std::memory_order_acquire); }

    // The state of type T, made on first use.
    template <class T>
    T& get() {
        const size_t id = slotId<T>();
        if (m_slots[id].object) return *static_cast<T*>(m_slots[id].object);
        T* made = new T();
        place(id, made, [](void* p) { delete static_cast<T*>(p); }, rankOf<T>());
        return *made;
    }
    // The state of type T, or null while it was not made.
    template <class T>
    T* peek() const noexcept {
        return static_cast<T*>(m_slots[slotId<T>()].object);
    }

    // The state of type T of the live world, or null (no world, or not made): for destructors
    // of objects that may outlive the world.
    template <class T>
    static T* findState() noexcept {
        World* w = find();
        return w ? w->peek<T>() : nullptr;
    }

    // Runs when the world is torn down, after the scene and before the other states.
    void atTeardown(std::function<void()> action);

private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
        int rank = 0;
        uint64_t order = 0;
    };

    template <class T>
    static constexpr int rankOf() {
        if constexpr (requires { T::kTeardownRank; }) return T::kTeardownRank;
        else return 100;
    }
    [[noreturn]] static void noWorld();
    static size_t nextSlotId() noexcept;
    // Numbered during static initialisation, before any world exists: a lookup reads it unguarded.
    template <class T>
    static inline const size_t s_slotId = nextSlotId();
    template <class T>
    static size_t slotId() noexcept { return s_slotId<T>; }

    void place(size_t id, void* object, void (*destroy)(void*), int rank);
    // Destroys the newest state of the lowest rank at most `maxRank`; false when none is left.
    bool destroyOne(int maxRank);
    void runTeardownActions();

    // Fixed, so that worker threads may read a made slot while the main thread makes others.
    static constexpr size_t kMaxStates = 256;
    std::array<Slot, kMaxStates> m_slots{};
    std::vector<std::function<void()>> m_teardown;
    uint64_t m_made = 0;

    static inline std::atomic<World*> s_live{nullptr};
};

} // namespace kelp
