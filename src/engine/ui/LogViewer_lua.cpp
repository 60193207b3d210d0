// Script binding of LogViewer (Engine.LogViewer).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/LogViewer.h"

namespace kelp::lua {

// The first two are static and need no viewer object. Lines are collected only once a viewer has
// been made, because its Awake registers the log callback, so recentLines is empty before the
// first use of instance.
void BindLogViewer(State& state) {
    Class<LogViewer>(state, "Engine.LogViewer", "The in-game log viewer.")
        .function<&LogViewer::instance>("instance", "The viewer of the running scene (made hidden on first use).")
        .function<&LogViewer::recentLines>("recentLines", "The kept log lines, oldest first.")
        .method<&LogViewer::Show>("Show", "Shows the latest log lines over everything.")
        .method<&LogViewer::Hide>("Hide", "Hides the viewer.")
        .readonly<&LogViewer::visible>("visible", "Whether it is shown.")
        .readonly<&LogViewer::fps>("fps", "Frames per second over the last full second.");
}

} // namespace kelp::lua
