// BindingRegistry: the binding groups every VM of the world opens, in registration order. Each
// module registers its group when the world is set up; the Lua host opens them all in a new VM.
// Main thread only.
#pragma once

#include <vector>

namespace kelp::lua {

class State;

using BindingOpener = void (*)(State&);

class BindingRegistry {
public:
    static BindingRegistry& instance();
    // Appends a group; a group already registered is not added twice.
    void add(BindingOpener opener);
    // Opens every group in `state`, in registration order.
    void openAll(State& state) const;

private:
    std::vector<BindingOpener> m_openers;
};

} // namespace kelp::lua
