/*
 * Connects a component to the world's Runtime, which keeps its registration, activation and tasks.
 * Enabling and disabling are passed on to the Runtime, and tasks are started with this behaviour
 * as their owner. Destruction unwinds in a fixed order: tasks, deactivation, OnDestroy if Awake
 * has run, then registration.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"

namespace kelp {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    if (m_slot < 0) return;
    if (Runtime* rt = World::findState<Runtime>()) rt->unregisterBehaviour(this);
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    Quarl::structureChanged();
    // Before attachment or after death the flag changes but the runtime is not told.
    if (!quarl() || !alive()) return;
    if (enabled) Runtime::instance().activate(this);
    else Runtime::instance().deactivate(this);
}

void Behaviour::StartTask(Task task, std::string name) { Runtime::instance().startTask(this, std::move(task), std::move(name)); }
void Behaviour::StopTask(std::string_view name) {
    // stopTasks takes a pointer to a string, null meaning all tasks, so the view is copied into a
    // local first.
    std::string n(name);
    Runtime::instance().stopTasks(this, &n);
}
void Behaviour::StopAllTasks() { Runtime::instance().stopTasks(this, nullptr); }
bool Behaviour::IsTaskRunning(std::string_view name) const { return Runtime::instance().hasTask(this, name); }

void Behaviour::onDestroyed() {
    Runtime& rt = Runtime::instance();
    rt.stopTasks(this, nullptr);
    rt.deactivate(this);
    // The object goes whatever its OnDestroy does.
    if (m_awake) {
        try {
            OnDestroy();
        } catch (const std::exception& e) {
            Log::Exception(std::string(className()) + ".OnDestroy of '" + name() + "': " + e.what());
        }
    }
    rt.unregisterBehaviour(this);
}

} // namespace kelp
