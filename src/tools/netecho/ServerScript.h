// ServerScript: the steps `kelp netecho --script` plays on a connection, read from a JSON list:
//   {"op": "send", "code": 7, "text": "hi"}           one frame ("hex" instead of "text" for bytes;
//                                                     "key" fixes the per-frame key)
//   {"op": "raw", "hex": "0800000001000000"}          bytes as they stand
//   {"op": "split", "code": 7, "text": "hi", "at": [3, 9], "delayMs": 50}
//                                                     one frame written in pieces cut at the offsets
//   {"op": "expect", "code": 7, "text": "hi", "timeoutMs": 5000}
//                                                     the next frame must match (code/payload optional)
//   {"op": "echo", "count": 2}                        echoes that many frames
//   {"op": "sleep", "ms": 100}                        waits without reading
//   {"op": "close"}                                   closes the connection
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelp::tools {

struct ServerStep {
    enum class Op { Send, Raw, Split, Expect, Echo, Sleep, Close };
    Op op = Op::Close;
    int32_t code = 0;
    std::optional<int32_t> expectCode;
    std::optional<std::vector<uint8_t>> payload;  // send/split/expect; raw bytes for raw
    std::optional<uint16_t> key;
    std::vector<size_t> cuts;
    int delayMs = 0;
    int count = 1;
};

// Parses the JSON text of a script; throws std::runtime_error naming the step at fault.
std::vector<ServerStep> ParseServerScript(const std::string& json);

} // namespace kelp::tools
