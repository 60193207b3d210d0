// StopSignals: signals that ask the process to end, blocked while the object lives and taken when
// asked for, so the process ends in its own time: a game after its frame, with its world torn
// down by its destructor; the watch after its game. Make it before any thread starts, which
// inherits the mask. Main thread only.
#pragma once

#include <signal.h>

#include <initializer_list>

namespace kelp::tools {

class StopSignals {
public:
    explicit StopSignals(std::initializer_list<int> signals);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The stop signal that is pending or arrives within `waitMs` milliseconds, taken; 0 for none.
    int take(int waitMs = 0) const;
    // The mask from before: what child processes start with.
    const sigset_t& childMask() const noexcept { return m_before; }

private:
    sigset_t m_stops{}, m_before{};
};

} // namespace kelp::tools
