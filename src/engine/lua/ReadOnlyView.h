// ReadOnlyView: a record's collection handed to scripts as a table they can read, count and
// iterate but not change: a write raises an error naming the collection and how to change it.
#pragma once

#include "engine/lua/Stack.h"

namespace kelp::lua {

// Replaces the table on top of the stack with its read-only view; `hint` ends the error of a write.
void pushReadOnlyView(lua_State* L, const char* hint);

template <class T>
struct ReadOnly {
    T value;
    const char* hint;
};

template <class T>
struct Convert<ReadOnly<T>> {
    static std::string name() { return Convert<T>::name(); }
    static void push(lua_State* L, const ReadOnly<T>& r) {
        Convert<T>::push(L, r.value);
        pushReadOnlyView(L, r.hint);
    }
};

} // namespace kelp::lua
