// Docs: the script reference of everything bound in a VM, as Markdown (for docs/scripting.md).
#pragma once

#include <string>

namespace kelp::lua {

class State;

// One section per bound table, sorted by path: its doc, its base class, then one line per member
// with its kind, signature and doc.
std::string DocsMarkdown(const State& state);

} // namespace kelp::lua
