/*
 * Sorts its own list of the names, so hash-map order never shows in the text.
 */
#include "pool/PoolLedger.h"

namespace Framework::Pool {

std::string PoolLedger::Lines(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& name : names) out += "  " + name + "\n";
    return out;
}

} // namespace Framework::Pool
