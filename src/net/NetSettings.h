// NetSettings: the deployment settings of a network channel: the private key, the time limit of
// a send, and the local-address lookup that picks the socket's address family (replaceable in
// tests, bounded in time so an offline device neither stalls nor flips the family).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "net/FrameCodec.h"

namespace Net {

struct NetSettings {
    // The local host's own addresses as text, first one first.
    using AddressLookup = std::function<std::vector<std::string>()>;

    PrivateKey privateKey = BuiltinPrivateKey();
    // A send that cannot hand its whole frame to the socket within this time fails.
    std::chrono::milliseconds sendTimeout{5000};
    AddressLookup localAddresses = CachedHostAddresses(std::chrono::milliseconds(1000));

    // Resolves the local host name, waiting at most `limit` (no address when it takes longer);
    // the first answer is kept and returned by every later call of the same lookup.
    static AddressLookup CachedHostAddresses(std::chrono::milliseconds limit);
};

} // namespace Net
