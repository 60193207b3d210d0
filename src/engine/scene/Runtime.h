// Runtime: the scene objects of the world and the behaviour passes of a frame. The frame itself
// (Engine::Frame) runs, in order:
//   1. BeginFrame, then delivery of the engine messages posted since the last frame (MessageQueue);
//   2. input, then archive opens, asset loads and web requests, then the current event
//      system's step (UI pointer events and selection);
//   3. RunUpdates: Start of behaviours created (or first enabled) since the last frame;
//      FixedUpdate, as many steps as game time has covered; Update of every active and enabled
//      behaviour, in creation order; tasks waiting for the next frame or for a time; LateUpdate;
//      OnGUI (immediate-mode GUI pass);
//   4. tweens, by the game clock's delta;
//   5. UI rebuild (layout, then graphics whose vertices are dirty);
//   6. render, when a target is attached;
//   7. EndFrame: tasks waiting for the end of the frame; deferred destroys whose time has come;
//      clock advance.
// A world state: destroying the world destroys every scene object first. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Task.h"

namespace kelp {

class Behaviour;
class Quarl;

class Runtime {
public:
    // Torn down first with the world, while every other subsystem still exists.
    static constexpr int kTeardownRank = 0;

    static Runtime& instance();
    ~Runtime();

    // The passes of a frame, in the order above.
    void BeginFrame();
    void RunUpdates();
    void EndFrame();

    // Scene change: destroys every root not kept across scene changes, then runs `build`.
    void LoadScene(const std::string& name, const std::function<void()>& build = {});
    const std::string& sceneName() const noexcept { return m_sceneName; }
    // Called after each scene change with the new scene's name.
    int AddSceneLoadedListener(std::function<void(const std::string&)> listener);
    void RemoveSceneLoadedListener(int id);
    const std::vector<Ref<Quarl>>& roots() const noexcept { return m_roots; }

    // Pause and resume of the application: OnApplicationPause on every active behaviour.
    void SetPaused(bool paused);
    bool paused() const noexcept { return m_paused; }

    // Deferred destruction of an object or component (after `delay` seconds of game time, at
    // the end of a frame). Assets and other objects are destroyed at the end of the frame too.
    void Destroy(Object* object, float delay = 0);

    // While a scope is open, Awake and OnEnable of new behaviours wait; they run when the
    // outermost scope closes (templates set every field before their components wake).
    class DeferAwakeScope {
    public:
        DeferAwakeScope();
        ~DeferAwakeScope();
        DeferAwakeScope(const DeferAwakeScope&) = delete;
        DeferAwakeScope& operator=(const DeferAwakeScope&) = delete;
    };

    int64_t frameIndex() const noexcept { return m_frameIndex; }

private:
    friend class Behaviour;
    friend class Quarl;
    friend class Transform;
    friend class World;
    Runtime() = default;

    struct TaskEntry {
        Ref<Behaviour> owner;
        std::string name;
        Task task;
        int64_t resumedPass = -1;   // frame * 2 (+1 in the end-of-frame pass) of the last resume
        bool cancelled = false;
    };
    struct PendingDestroy { Ref<Object> object; double at; };

    // Behaviour bookkeeping.
    void registerBehaviour(Behaviour* b);
    void unregisterBehaviour(Behaviour* b);
    void activate(Behaviour* b);      // Awake (once) and OnEnable when due
    void deactivate(Behaviour* b);    // OnDisable when OnEnable ran
    void objectActivated(Behaviour* b, bool active);
    void addRoot(Quarl* q);
    void removeRoot(Quarl* q);
    void moveRoot(Quarl* q, int index);

    // Tasks.
    void startTask(Behaviour* owner, Task task, std::string name);
    void stopTasks(const Behaviour* owner, const std::string* name);
    bool hasTask(const Behaviour* owner, std::string_view name) const;
    // Most frames have no task, nothing to start and nothing to destroy: the checks are inline,
    // the passes not.
    void runTasks(bool endOfFrame) {
        if (!m_tasks.empty()) resumeDueTasks(endOfFrame);
    }
    void resumeDueTasks(bool endOfFrame);

    template <class F> void guarded(Behaviour* b, const char* callback, F&& call);
    template <uint8_t Empty> void listRunning(std::vector<uint32_t>& slots, size_t from, size_t end);
    template <void (Behaviour::*Fn)(), uint8_t Empty> void forEachRunning(const char* callback);
    void runStarts() {
        if (!m_pendingStart.empty()) startPending();
    }
    void startPending();
    void runFixedUpdates();
    void runDestroys() {
        if (!m_destroys.empty()) destroyDue();
    }
    void destroyDue();

    std::vector<Behaviour*> m_behaviours;   // creation order; null slots are compacted
    size_t m_liveBehaviours = 0;
    // Per frame callback (by the bit of Behaviour::m_emptyCallbacks): the slots of m_behaviours
    // of running (enabled and started) behaviours not known to have it empty, in order; rebuilt
    // before a pass while its bit is in m_stalePasses (slots changed, a behaviour started,
    // stopped or resumed running, or a callback was found empty).
    std::vector<uint32_t> m_passSlots[4];
    uint8_t m_stalePasses = 0xf;
    bool m_rejoined = false;   // a started behaviour was enabled again (the pass under way relists)
    std::vector<Behaviour*> m_pendingStart;
    std::vector<Behaviour*> m_deferredAwake;
    int m_deferDepth = 0;
    std::vector<TaskEntry> m_tasks;
    Task::Handle m_runningTask;
    std::vector<Ref<Quarl>> m_roots;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> m_sceneListeners;
    std::vector<PendingDestroy> m_destroys;
    std::string m_sceneName = "Start";
    double m_fixedTime = 0;
    int64_t m_frameIndex = 0;
    int m_nextId = 1;
    bool m_paused = false;
};

// Destroys an object at the end of the frame (after `delay` seconds of game time).
inline void Destroy(Object* object, float delay = 0) { Runtime::instance().Destroy(object, delay); }
// Destroys an object at once.
inline void DestroyImmediate(Object* object) { if (object && object->alive()) object->destroyObject(); }

} // namespace kelp
