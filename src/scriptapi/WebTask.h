// WebTask: a frame-stepped task built by LuaHelper.GetRequest, PostRequest or DownloadImage and
// not started yet, held as an object so scripts can pass it around and start it once on the Lua
// host (LuaHelper.StartTask). Main thread only.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Task.h"

class WebTask : public kelp::Object {
    KELP_OBJECT(WebTask, kelp::Object)
public:
    explicit WebTask(kelp::Task task) : m_task(std::move(task)) {}

    // Whether it was started already (a task runs once).
    bool started() const noexcept { return !m_task.valid(); }
    // Starts it on the Lua host: it runs its first step at once and ends with the host.
    // Throws std::logic_error when it was started already.
    void Start();

private:
    kelp::Task m_task;
};
