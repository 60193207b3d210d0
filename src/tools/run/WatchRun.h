// WatchRun: `kelp run --watch SRC`, a first keystroke of hot reload. It packs the content folder
// SRC into a fresh temporary asset folder, runs the game there in a child `kelp run` (the same
// program, the other arguments unchanged), and when a file below SRC changes packs again into a
// new folder and restarts the child on it. Packs run with --check: their problems are printed and
// the running game is kept;
// the watch ends with the child's own exit (the window closed, a quit, --frames), or on SIGINT,
// SIGTERM or SIGHUP, which end the child first.
#pragma once

#include <string>
#include <vector>

namespace kelp::tools {

// `childArgs` are the run arguments without --watch; --assets is added. Returns the exit status
// of the last child, or 2 when no game could be started.
int RunWatched(const std::string& src, const std::vector<std::string>& childArgs);

} // namespace kelp::tools
