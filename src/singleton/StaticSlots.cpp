#include "singleton/StaticSlots.h"

#include <vector>

namespace Framework::Singleton {
namespace {

std::vector<std::function<void()>>& slots() {
    static std::vector<std::function<void()>> s;
    return s;
}

} // namespace

void StaticSlots::Register(std::function<void()> reset) { slots().push_back(std::move(reset)); }

void StaticSlots::ResetAll() {
    // A reset may register again (a destructor touching another singleton): drain until empty.
    while (!slots().empty()) {
        auto pending = std::move(slots());
        slots().clear();
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) (*it)();
    }
}

} // namespace Framework::Singleton
