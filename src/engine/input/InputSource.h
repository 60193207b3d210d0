// InputSource: something that produces raw input events (an input timeline, a window's mouse
// and keyboard). Input polls every source once a frame, in its input phase.
#pragma once

#include <vector>

#include "engine/input/InputEvent.h"

namespace kelp {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events of this frame to `out`, in the order they happened.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

} // namespace kelp
