// EntryTable: the asset manager's table of entries by address, walked in insertion order (so
// dependencies, created first, stand before the archives that need them). Owns its entries.
// Lookups by string_view allocate nothing. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "asset/OstraAsyncAsset.h"

namespace Framework::OstraAsset {

class EntryTable {
public:
    explicit EntryTable(size_t capacity);

    OstraAsyncAsset* Find(std::string_view address) const;
    bool Contains(std::string_view address) const { return Find(address) != nullptr; }
    // Adds the entry under its url; an entry already standing there is replaced.
    void Add(kelp::Ref<OstraAsyncAsset> entry);
    // Removes the entry when it is the one standing under its url; false otherwise.
    bool Remove(const OstraAsyncAsset* entry);
    void Clear();

    size_t size() const noexcept { return m_order.size(); }
    bool empty() const noexcept { return m_order.empty(); }
    // Entries in insertion order.
    auto begin() const noexcept { return m_order.begin(); }
    auto end() const noexcept { return m_order.end(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };
    std::vector<kelp::Ref<OstraAsyncAsset>> m_order;
    std::unordered_map<std::string, OstraAsyncAsset*, Hash, std::equal_to<>> m_index;
};

} // namespace Framework::OstraAsset
