// PoolLedger: the ledger lines of a name-keyed cache: one line per stored name, sorted.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace Framework::Pool {

class PoolLedger {
public:
    template <class Map> static std::string Names(const Map& map) {
        std::vector<std::string> names;
        names.reserve(map.size());
        for (const auto& entry : map) names.push_back(entry.first);
        return Lines(std::move(names));
    }
    // "  <name>\n" for each name, in sorted order.
    static std::string Lines(std::vector<std::string> names);
};

} // namespace Framework::Pool
