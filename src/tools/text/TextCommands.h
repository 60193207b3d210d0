// `kelp text` and `kelp typewriter`: authoring tools that show what a TextEx makes of a markup
// text (its displayed text and marks, optionally rendered) and the timeline of its typewriter.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kelp::tools {

// Both return the process exit status; `in` is read by `kelp text --batch`.
int RunTextCommand(const std::vector<std::string>& args, std::istream& in);
int RunTypewriterCommand(const std::vector<std::string>& args);

} // namespace kelp::tools
