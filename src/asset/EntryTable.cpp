/*
 * Keeps entries in two containers that must change together: the vector owns them and gives the
 * order, the index maps a url to a plain pointer.
 */
#include "asset/EntryTable.h"

#include <algorithm>

namespace Framework::OstraAsset {

EntryTable::EntryTable(size_t capacity) {
    m_order.reserve(capacity);
    m_index.reserve(capacity);
}

OstraAsyncAsset* EntryTable::Find(std::string_view address) const {
    auto it = m_index.find(address);
    return it == m_index.end() ? nullptr : it->second;
}

void EntryTable::Add(kelp::Ref<OstraAsyncAsset> entry) {
    // A replacement goes to the end of the order, not into the old entry's place.
    if (OstraAsyncAsset* old = Find(entry->url())) Remove(old);
    // The index is filled first, because the move below empties entry.
    m_index.emplace(entry->url(), entry.get());
    m_order.push_back(std::move(entry));
}

bool EntryTable::Remove(const OstraAsyncAsset* entry) {
    if (!entry) return false;
    auto it = m_index.find(std::string_view(entry->url()));
    if (it == m_index.end() || it->second != entry) return false;
    m_index.erase(it);
    m_order.erase(std::find(m_order.begin(), m_order.end(), entry));
    return true;
}

void EntryTable::Clear() {
    m_index.clear();
    auto old = std::move(m_order);
    m_order.clear();
    // Entries may go now; the table is already empty for anything their release touches.
}

} // namespace Framework::OstraAsset
