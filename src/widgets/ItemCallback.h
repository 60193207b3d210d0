// ItemCallback: the fill callback of a list item or strip tile (object, index), with what a script
// assigned kept so that reading it back gives the same function.
#pragma once

#include <any>
#include <functional>

namespace kelp {
class Quarl;
}

namespace Framework {

struct ItemCallback {
    std::function<void(kelp::Quarl*, int)> fn;
    std::any source;

    explicit operator bool() const noexcept { return static_cast<bool>(fn); }
    void operator()(kelp::Quarl* item, int index) const { if (fn) fn(item, index); }
};

} // namespace Framework
