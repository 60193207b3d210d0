// Input timelines: any text parsed as a timeline and, when valid, polled to its end (bounded), in a
// fresh world.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kelp::World world;
    kelp::Log::SetStderrEnabled(false);
    std::string error;
    auto timeline = kelp::InputTimeline::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!timeline) return 0;
    std::vector<kelp::InputEvent> events;
    for (int frame = 0; frame < 2000 && !timeline->finished(); ++frame) {
        events.clear();
        timeline->Poll(events);
    }
    return 0;
}
