// Behaviour: a component with an enabled flag and the engine's frame callbacks; owns the
// frame-stepped tasks it starts.
#pragma once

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
    bool isActiveAndEnabled() const noexcept;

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
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}

protected:
    void onDestroyed() override;

private:
    friend class Runtime;
    friend class Quarl;
    bool m_enabled = true;
    bool m_awake = false;       // Awake has run
    bool m_onEnabled = false;   // OnEnable ran without a matching OnDisable
    bool m_started = false;     // Start has run
    int m_slot = -1;            // index in the runtime's behaviour list
    int m_startSlot = -1;       // index in the runtime's pending-start list, -1 when not queued
};

} // namespace kelp
