/*
 * Tracks unfinished operations in a per-world list of plain pointers, which poll and the
 * destructor keep free of finished or dead entries.
 */
#include "engine/asset/AsyncOperation.h"

#include <algorithm>
#include <vector>
#include "engine/core/World.h"

namespace kelp {
namespace {

// Operations not done yet; an operation takes itself out when done or destroyed.
struct PendingOperations {
    std::vector<AsyncOperation*> list;
};

std::vector<AsyncOperation*>& pending() { return World::current().get<PendingOperations>().list; }

} // namespace

AsyncOperation::AsyncOperation() { pending().push_back(this); }

AsyncOperation::~AsyncOperation() {
    if (auto* live = World::findState<PendingOperations>()) std::erase(live->list, this);
}

void AsyncOperation::poll() {
    if (m_done || m_running) return;
    // Makes a nested poll from inside run() return at once instead of running the work twice.
    m_running = true;
    // Holds the operation alive should run() drop the last outside reference.
    Ref<AsyncOperation> keep(this);
    run();
    m_running = false;
    m_done = true;
    std::erase(pending(), this);
}

void AsyncOperation::PollAll() {
    const std::vector<AsyncOperation*>& list = pending();
    if (list.empty()) return;
    std::vector<Ref<AsyncOperation>> now;
    // Polling erases from `list`, so the loop below walks this copy, whose references also keep
    // each operation alive until its turn.
    for (AsyncOperation* op : list) now.emplace_back(op);
    for (auto& op : now) op->poll();
}

size_t AsyncOperation::pendingCount() { return pending().size(); }

} // namespace kelp
