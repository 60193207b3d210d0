// CompositeFormat_lua: script values as format arguments, for the bindings that format texts.
#pragma once

#include "engine/lua/Value.h"
#include "shell/CompositeFormat.h"

namespace ScriptBindings {

// Whole numbers as integers, objects as "name (Class)", nil as none.
FormatValue FormatValueOf(const kelp::lua::Value& v);

} // namespace ScriptBindings
