#include "engine/scene/Runtime.h"

#include <algorithm>
#include <bit>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Quarl.h"

namespace kelp {
namespace {
// Most fixed steps run in one frame, so a long stall does not snowball.
constexpr int kMaxFixedStepsPerFrame = 8;

// Called inside a catch block: logs the exception being handled as the failure of one callback.
void logFailure(const Behaviour* b, const char* callback) {
    const std::string what = std::string(b->className()) + "." + callback + " of '" + b->name() + "': ";
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(what + e.what());
    } catch (...) {
        Log::Exception(what + "unknown error");
    }
}
} // namespace

Runtime& Runtime::instance() { return World::current().get<Runtime>(); }

Runtime::~Runtime() {
    // Destroying a root may create or destroy others (OnDestroy of scripts): until none is left.
    for (int round = 0; round < 16 && !m_roots.empty(); ++round) {
        auto roots = m_roots;
        for (auto& r : roots)
            if (r->alive()) r->destroyObject();
        std::erase_if(m_roots, [](const Ref<Quarl>& r) { return !r->alive(); });
    }
    m_tasks.clear();
    m_destroys.clear();
    for (Behaviour* b : m_behaviours)
        if (b) b->m_slot = -1;
}

// ---- scenes ----

int Runtime::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    int id = m_nextId++;
    m_sceneListeners.emplace_back(id, std::move(listener));
    return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
    std::erase_if(m_sceneListeners, [id](auto& e) { return e.first == id; });
}

void Runtime::LoadScene(const std::string& name, const std::function<void()>& build) {
    auto roots = m_roots;
    for (auto& r : roots)
        if (r->alive() && !r->dontDestroyOnLoad()) r->destroyObject();
    // Set before `build` runs, so both `build` and the listeners already see the new scene's name.
    m_sceneName = name;
    if (build) build();
    auto listeners = m_sceneListeners;
    for (auto& [id, fn] : listeners) fn(name);
}

void Runtime::addRoot(Quarl* q) {
    if (std::find(m_roots.begin(), m_roots.end(), q) == m_roots.end()) m_roots.push_back(Ref<Quarl>(q));
}

void Runtime::removeRoot(Quarl* q) {
    auto it = std::find(m_roots.begin(), m_roots.end(), q);
    if (it != m_roots.end()) m_roots.erase(it);
}

void Runtime::moveRoot(Quarl* q, int index) {
    auto it = std::find(m_roots.begin(), m_roots.end(), q);
    if (it == m_roots.end()) return;
    Ref<Quarl> keep = *it;
    m_roots.erase(it);
    // The index counts positions after the removal: with A, B, C, moving A to 1 gives B, A, C,
    // while 3 is clamped to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(m_roots.size()));
    m_roots.insert(m_roots.begin() + index, keep);
}

// ---- behaviours ----

void Runtime::registerBehaviour(Behaviour* b) {
    b->m_slot = static_cast<int>(m_behaviours.size());
    m_behaviours.push_back(b);
    ++m_liveBehaviours;
    m_stalePasses = 0xf;
    activate(b);
}

void Runtime::unregisterBehaviour(Behaviour* b) {
    if (b->m_slot < 0) return;
    m_behaviours[static_cast<size_t>(b->m_slot)] = nullptr;
    b->m_slot = -1;
    --m_liveBehaviours;
    m_stalePasses = 0xf;
    if (b->m_startSlot >= 0) m_pendingStart[static_cast<size_t>(b->m_startSlot)] = nullptr;
    b->m_startSlot = -1;
    std::replace(m_deferredAwake.begin(), m_deferredAwake.end(), b, static_cast<Behaviour*>(nullptr));
}

void Runtime::activate(Behaviour* b) {
    if (b->m_slot < 0 || !b->alive() || !b->quarl() || !b->quarl()->activeInHierarchy()) return;
    if (m_deferDepth > 0) {
        m_deferredAwake.push_back(b);
        return;
    }
    Ref<Behaviour> keep(b);
    if (!b->m_awake) {
        b->m_awake = true;
        guarded(b, "Awake", [b] { b->Awake(); });
        if (!b->alive() || !b->quarl()->activeInHierarchy()) return;
    }
    if (b->m_enabled && !b->m_onEnabled) {
        b->m_onEnabled = true;
        if (b->m_started) {
            // Running again: the passes list it, the one under way too if it comes later.
            m_stalePasses = 0xf;
            m_rejoined = true;
        }
        guarded(b, "OnEnable", [b] { b->OnEnable(); });
        if (!b->m_started && b->m_startSlot < 0 && b->alive()) {
            b->m_startSlot = static_cast<int>(m_pendingStart.size());
            m_pendingStart.push_back(b);
        }
    }
}

void Runtime::deactivate(Behaviour* b) {
    if (!b->m_onEnabled) return;
    b->m_onEnabled = false;
    m_stalePasses = 0xf;
    guarded(b, "OnDisable", [b] { b->OnDisable(); });
}

void Runtime::objectActivated(Behaviour* b, bool active) {
    if (active) {
        activate(b);
    } else {
        // Stopped tasks do not resume on reactivation. A task started from inside OnDisable is
        // refused by startTask, because deactivate clears m_onEnabled first.
        stopTasks(b, nullptr);
        deactivate(b);
    }
}

Runtime::DeferAwakeScope::DeferAwakeScope() { ++Runtime::instance().m_deferDepth; }

Runtime::DeferAwakeScope::~DeferAwakeScope() {
    Runtime& rt = Runtime::instance();
    // Only the outermost scope drains the queue. activate checks each entry again, so a behaviour
    // switched off meanwhile is not woken and one queued twice wakes once.
    if (--rt.m_deferDepth > 0) return;
    while (!rt.m_deferredAwake.empty()) {
        auto due = std::move(rt.m_deferredAwake);
        rt.m_deferredAwake.clear();
        for (Behaviour* b : due)
            if (b) rt.activate(b);
    }
}

void Runtime::startPending() {
    // Starts queued while running these wait for the next frame.
    const size_t due = m_pendingStart.size();
    for (size_t i = 0; i < due; ++i) {
        Behaviour* b = m_pendingStart[i];
        if (!b) continue;
        m_pendingStart[i] = nullptr;
        b->m_startSlot = -1;
        // Disabled again before its first frame: its next OnEnable queues it again.
        if (!b->m_onEnabled) continue;
        b->m_started = true;
        m_stalePasses = 0xf;
        guarded(b, "Start", [b] { b->Start(); });
    }
    m_pendingStart.erase(m_pendingStart.begin(), m_pendingStart.begin() + static_cast<std::ptrdiff_t>(due));
    for (size_t i = 0; i < m_pendingStart.size(); ++i)
        if (Behaviour* b = m_pendingStart[i]) b->m_startSlot = static_cast<int>(i);
}

// Runs one callback of a behaviour; an exception it lets out is logged and the frame goes on.
template <class F>
void Runtime::guarded(Behaviour* b, const char* callback, F&& call) {
    Ref<Behaviour> keep(b);
    try {
        call();
    } catch (...) {
        logFailure(b, callback);
    }
}

// The slots in [from, end) of running behaviours not known to have the pass's callback empty.
template <uint8_t Empty>
void Runtime::listRunning(std::vector<uint32_t>& slots, size_t from, size_t end) {
    slots.clear();
    for (size_t i = from; i < end; ++i) {
        const Behaviour* b = m_behaviours[i];
        if (b && b->m_onEnabled && b->m_started && !(b->m_emptyCallbacks & Empty))
            slots.push_back(static_cast<uint32_t>(i));
    }
}

// A frame callback of every running behaviour present when the pass begins, in creation order.
// Behaviours whose callback is the empty default are passed over. As guarded(), but the pass
// enters one try block until a callback throws, then goes on after that behaviour.
template <void (Behaviour::*Fn)(), uint8_t Empty>
void Runtime::forEachRunning(const char* callback) {
    std::vector<uint32_t>& slots = m_passSlots[std::countr_zero(Empty)];
    // Slots keep their behaviour (or null) until EndFrame compacts the list; those registered
    // during the pass are past `end`, as they are past the pass.
    const size_t end = m_behaviours.size();
    if (m_stalePasses & Empty) {
        m_stalePasses &= static_cast<uint8_t>(~Empty);
        listRunning<Empty>(slots, 0, end);
    }
    // A behaviour running again after a callback of this pass joins it when it comes later: the
    // rest of the pass is listed anew, and the next pass lists them all.
    m_rejoined = false;
    bool partial = false;
    auto relist = [&](uint32_t after) {
        m_rejoined = false;
        partial = true;
        listRunning<Empty>(slots, after + 1, end);
    };
    for (size_t k = 0; k < slots.size();) {
        Behaviour* held = nullptr;   // the behaviour whose callback runs, retained meanwhile
        uint32_t slot = 0;
        try {
            while (k < slots.size()) {
                slot = slots[k++];
                Behaviour* b = m_behaviours[slot];
                // Listed behaviours have started; an earlier callback may have disabled or destroyed one.
                if (b && b->m_onEnabled && !(b->m_emptyCallbacks & Empty)) {
                    b->retain();   // the callback may drop the last other hold
                    held = b;
                    (b->*Fn)();
                    if (b->m_emptyCallbacks & Empty) m_stalePasses |= Empty;
                    held = nullptr;
                    b->release();
                }
                if (m_rejoined) {
                    relist(slot);
                    k = 0;
                }
            }
        } catch (...) {
            // Only a callback's own failure is the behaviour's; anything else is the runtime's.
            if (!held) throw;
            logFailure(held, callback);
            held->release();
            if (m_rejoined) {
                relist(slot);
                k = 0;
            }
        }
    }
    if (partial) m_stalePasses |= Empty;
}

void Runtime::runFixedUpdates() {
    double fd = Time::fixedDeltaTime();
    int steps = 0;
    while (m_fixedTime <= Time::time() + 1e-6 && steps < kMaxFixedStepsPerFrame) {
        forEachRunning<&Behaviour::FixedUpdate, Behaviour::kFixedUpdate>("FixedUpdate");
        m_fixedTime += fd;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame && m_fixedTime <= Time::time()) m_fixedTime = Time::time() + fd;
}

void Runtime::SetPaused(bool paused) {
    m_paused = paused;
    for (size_t i = 0, n = m_behaviours.size(); i < n; ++i) {
        Behaviour* b = m_behaviours[i];
        if (!b || !b->m_onEnabled) continue;
        guarded(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    }
}

// ---- tasks ----

void Runtime::startTask(Behaviour* owner, Task task, std::string name) {
    if (!task.valid()) return;
    if (!owner->m_onEnabled) {
        Log::Warning("Task '" + name + "' not started: '" + owner->name() + "' is inactive or disabled");
        return;
    }
    // Counts the first step as a resume in the main pass. For a task started by Update in frame 5
    // this is 10, so a wait for the next frame ends in frame 6, but a wait for the end of the
    // frame ends in pass 11, still in frame 5.
    int64_t pass = m_frameIndex * 2;
    Task::Handle h = task.handle();
    m_tasks.push_back({Ref<Behaviour>(owner), std::move(name), std::move(task), pass, false});
    Task::Handle prev = m_runningTask;
    m_runningTask = h;
    bool ok = Task::Resume(h, owner->name());
    m_runningTask = prev;
    // A task that ended in its first step is removed by the next task pass.
    if (!ok || h.done())
        for (auto& e : m_tasks)
            if (e.task.handle() == h) e.cancelled = true;
}

// A null `name` matches every task of the owner. Entries are marked, not erased, since runTasks
// may be looping over them by index.
void Runtime::stopTasks(const Behaviour* owner, const std::string* name) {
    for (auto& e : m_tasks) {
        if (e.cancelled || e.owner.get() != owner || (name && e.name != *name)) continue;
        e.cancelled = true;
        // A running coroutine is destroyed once it has suspended.
        if (e.task.handle() != m_runningTask) e.task = Task();
    }
}

bool Runtime::hasTask(const Behaviour* owner, std::string_view name) const {
    for (auto& e : m_tasks)
        if (!e.cancelled && e.owner.get() == owner && e.name == name) return true;
    return false;
}

void Runtime::resumeDueTasks(bool endOfFrame) {
    int64_t pass = m_frameIndex * 2 + (endOfFrame ? 1 : 0);
    for (size_t i = 0, n = m_tasks.size(); i < n; ++i) {
        TaskEntry& e = m_tasks[i];
        if (e.cancelled || e.task.done()) continue;
        TaskWait w = e.task.waiting();
        bool due = false;
        if (endOfFrame) {
            due = w == TaskWait::EndOfFrame && e.resumedPass != pass;
        } else if (e.resumedPass / 2 != m_frameIndex) {
            due = w == TaskWait::NextFrame || (w == TaskWait::GameTime && Time::time() + 1e-9 >= e.task.until()) ||
                  (w == TaskWait::RealTime && Time::realtimeSinceStartup() + 1e-9 >= e.task.until());
        }
        if (!due) continue;
        e.resumedPass = pass;
        Task::Handle h = e.task.handle();
        std::string owner = e.owner->name();
        m_runningTask = h;
        Task::Resume(h, owner);
        m_runningTask = {};
        // m_tasks may have grown while the task ran; `e` may be stale.
    }
    std::erase_if(m_tasks, [](const TaskEntry& e) { return e.cancelled || e.task.done(); });
}

// ---- destruction ----

void Runtime::Destroy(Object* object, float delay) {
    if (!object || !object->alive()) return;
    // A negative delay counts as zero. The reference holds the object until its turn, and
    // DestroyImmediate skips one already dead, so queuing it twice destroys it once.
    m_destroys.push_back({Ref<Object>(object), Time::time() + std::max(0.f, delay)});
}

void Runtime::destroyDue() {
    // Destroying may queue further destroys; those due now run in the same pass.
    for (int round = 0; round < 16 && !m_destroys.empty(); ++round) {
        std::vector<Ref<Object>> due;
        double now = Time::time() + 1e-9;
        for (auto& d : m_destroys)
            if (d.at <= now) due.push_back(d.object);
        if (due.empty()) break;
        std::erase_if(m_destroys, [now](const PendingDestroy& d) { return d.at <= now; });
        for (auto& o : due) DestroyImmediate(o.get());
    }
}

// ---- frame ----

void Runtime::BeginFrame() { ++m_frameIndex; }

void Runtime::RunUpdates() {
    runStarts();
    runFixedUpdates();
    forEachRunning<&Behaviour::Update, Behaviour::kUpdate>("Update");
    runTasks(false);
    forEachRunning<&Behaviour::LateUpdate, Behaviour::kLateUpdate>("LateUpdate");
    forEachRunning<&Behaviour::OnGUI, Behaviour::kOnGUI>("OnGUI");
}

void Runtime::EndFrame() {
    runTasks(true);
    runDestroys();
    if (m_behaviours.size() > 64 && m_liveBehaviours * 2 < m_behaviours.size()) {
        std::erase(m_behaviours, nullptr);
        for (size_t i = 0; i < m_behaviours.size(); ++i) m_behaviours[i]->m_slot = static_cast<int>(i);
        m_stalePasses = 0xf;
    }
    Time::advanceFrame();
}

} // namespace kelp
