// StaticSlots: the reset functions of every static slot the singletons filled, so a world
// teardown (tests only) can empty them all, newest first. Main thread only.
#pragma once

#include <functional>

namespace Framework::Singleton {

class StaticSlots {
public:
    static void Register(std::function<void()> reset);
    // Runs every registered reset, newest first, and forgets them.
    static void ResetAll();
};

} // namespace Framework::Singleton
