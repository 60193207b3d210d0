/*
 * Keeps the links between entries that decide when one may be released. A dependency is recorded
 * in two halves, AddDependent on the entry that needs it and AddReference on the one needed;
 * neither call makes the other, so callers must do both.
 */
#include "asset/OstraAsyncAsset.h"

#include <algorithm>

namespace Framework::OstraAsset {
namespace {

// Takes out one occurrence, so an item added twice must be removed twice; an absent item is
// ignored.
template <class List, class T>
void removeFirst(List& list, const T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

} // namespace

OstraAsyncAsset::OstraAsyncAsset(std::string url) : m_url(std::move(url)) {
    m_dependent.reserve(8);
    m_reference.reserve(4);
    m_refObj.reserve(4);
}

OstraAsyncAsset::~OstraAsyncAsset() {
    // A dependency may outlive this entry (held by a handle): forget it there.
    for (auto& dep : m_dependent) std::erase(dep->m_reference, this);
}

void OstraAsyncAsset::AddDependent(OstraAsyncAsset* asset) { m_dependent.emplace_back(asset); }
void OstraAsyncAsset::AddReference(OstraAsyncAsset* asset) { m_reference.push_back(asset); }
void OstraAsyncAsset::RemoveReference(OstraAsyncAsset* asset) { removeFirst(m_reference, asset); }
void OstraAsyncAsset::AddRefObj(kelp::Object* refObj) { m_refObj.emplace_back(refObj); }
void OstraAsyncAsset::RemoveRefObj(kelp::Object* refObj) { removeFirst(m_refObj, refObj); }

const char* LoadStateName(OstraAsyncAsset::LoadState state) noexcept {
    switch (state) {
    case OstraAsyncAsset::LoadState::None: return "None";
    case OstraAsyncAsset::LoadState::Wait: return "Wait";
    case OstraAsyncAsset::LoadState::Loading: return "Loading";
    case OstraAsyncAsset::LoadState::Complete: return "Complete";
    case OstraAsyncAsset::LoadState::Unload: return "Unload";
    }
    // Reached only by a value outside the enum.
    return "?";
}

} // namespace Framework::OstraAsset
