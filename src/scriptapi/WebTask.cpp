#include "scriptapi/WebTask.h"

#include <stdexcept>

#include "shell/Lua.h"

void WebTask::Start() {
    if (started()) throw std::logic_error("this task was started already; build a new one to run it again");
    Lua::instance()->StartTask(std::move(m_task));
}
