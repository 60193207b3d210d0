#include "engine/core/World.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace kelp {
namespace {

std::atomic<size_t> g_slotIds{0};

} // namespace

World::World() {
    World* expected = nullptr;
    if (!s_live.compare_exchange_strong(expected, this)) {
        std::fputs("kelp: a second World was created while one is alive\n", stderr);
        std::abort();
    }
    // The log's state first: any thread may log from now on.
    Log::FilterLevel();
}

World::~World() {
    while (destroyOne(0)) {}
    runTeardownActions();
    while (destroyOne(INT32_MAX)) runTeardownActions();
    s_live.store(nullptr);
}

void World::noWorld() {
    std::fputs("kelp: no World is alive (create a kelp::World or kelp::Engine first)\n", stderr);
    std::abort();
}

size_t World::nextSlotId() noexcept {
    size_t id = g_slotIds.fetch_add(1);
    if (id >= kMaxStates) {
        std::fputs("kelp: more kinds of world state than World::kMaxStates\n", stderr);
        std::abort();
    }
    return id;
}

void World::place(size_t id, void* object, void (*destroy)(void*), int rank) { m_slots[id] = {object, destroy, rank, ++m_made}; }

void World::atTeardown(std::function<void()> action) { m_teardown.push_back(std::move(action)); }

void World::runTeardownActions() {
    // An action may register another (a destructor touching a singleton): drain until empty.
    while (!m_teardown.empty()) {
        auto pending = std::move(m_teardown);
        m_teardown.clear();
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) (*it)();
    }
}

bool World::destroyOne(int maxRank) {
    Slot* pick = nullptr;
    for (Slot& s : m_slots) {
        if (!s.object || s.rank > maxRank) continue;
        if (!pick || s.rank < pick->rank || (s.rank == pick->rank && s.order > pick->order)) pick = &s;
    }
    if (!pick) return false;
    // The state stays reachable while its destructor runs; other states may still use it.
    void* object = pick->object;
    auto destroy = pick->destroy;
    destroy(object);
    *pick = {};
    return true;
}

} // namespace kelp
