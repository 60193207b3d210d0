// Behaviour: a component with an enabled flag and the engine's frame callbacks; owns the
// frame-stepped tasks it starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Task.h"

namespace kelp {

class Behaviour : public Component {
    KELP_OBJECT(Behaviour, Component)
public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const noexcept { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const noexcept { return m_onEnabled; }

    // Starts a task; it runs at once up to its first wait. An empty name makes it anonymous.
    void StartTask(Task task, std::string name = {});
    // Stops every running task started under this name.
    void StopTask(std::string_view name);
    void StopAllTasks();
    bool IsTaskRunning(std::string_view name) const;

    // Frame callbacks; the runtime calls them in its frame order (see Runtime.h).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

protected:
    void onDestroyed() override;

private:
    friend class Runtime;
    friend class Quarl;
    // The per-frame callbacks. Their empty defaults mark the behaviour as not having them and the
    // runtime stops calling them; being private, no override can call them by mistake.
    virtual void FixedUpdate() { m_emptyCallbacks |= kFixedUpdate; }
    virtual void Update() { m_emptyCallbacks |= kUpdate; }
    virtual void LateUpdate() { m_emptyCallbacks |= kLateUpdate; }
    virtual void OnGUI() { m_emptyCallbacks |= kOnGUI; }

    enum : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8 };
    bool m_enabled = true;
    bool m_awake = false;       // Awake has run
    bool m_onEnabled = false;   // OnEnable ran without a matching OnDisable
    bool m_started = false;     // Start has run
    int m_slot = -1;            // index in the runtime's behaviour list
    int m_startSlot = -1;       // index in the runtime's pending-start list, -1 when not queued
    uint8_t m_emptyCallbacks = 0;   // per-frame callbacks found to be the empty defaults
};

} // namespace kelp
