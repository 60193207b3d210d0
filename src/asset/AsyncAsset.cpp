/*
 * Gives a caller access to a shared entry and controls how long the caller holds it. The
 * constructor registers the handle with the entry and the first Unload takes it off again; between
 * the two the manager calls Complete to report the result. Readers forward to the entry and return
 * an empty value, zero or null when there is none.
 */
#include "asset/AsyncAsset.h"

#include "engine/asset/Template.h"
#include "engine/asset/TextAsset.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"

namespace Framework::OstraAsset {

AsyncAsset::AsyncAsset(std::string assetName, kelp::Ref<OstraAsyncAsset> ostraAsyncAsset, LoadCallback action)
    : m_assetName(std::move(assetName)), m_ostraAsyncAsset(std::move(ostraAsyncAsset)), m_action(std::move(action)) {
    // Handle and entry now refer to each other, so dropping the caller's references is not enough
    // to release them; Unload has to break the link.
    if (m_ostraAsyncAsset) m_ostraAsyncAsset->AddRefObj(this);
}

std::string AsyncAsset::url() const { return m_ostraAsyncAsset ? m_ostraAsyncAsset->url() : std::string(); }
std::string AsyncAsset::fullUrl() const { return m_ostraAsyncAsset ? m_ostraAsyncAsset->fullUrl() : std::string(); }
bool AsyncAsset::loadComplete() const { return m_ostraAsyncAsset && m_ostraAsyncAsset->loadComplete(); }
bool AsyncAsset::isDone() const { return m_ostraAsyncAsset && m_ostraAsyncAsset->isDone(); }
float AsyncAsset::progress() const { return m_ostraAsyncAsset ? m_ostraAsyncAsset->progress() : 0.f; }
std::string AsyncAsset::error() const { return m_ostraAsyncAsset ? m_ostraAsyncAsset->error() : std::string(); }

std::string AsyncAsset::text() const {
    if (!m_ostraAsyncAsset) return {};
    std::string own = m_ostraAsyncAsset->text();
    // The entry's own text wins. If it is empty, the asset named by this handle is used, provided
    // that it is a TextAsset.
    if (!own.empty()) return own;
    if (auto* t = kelp::as<kelp::TextAsset>(mainAsset())) return t->text();
    return own;
}

std::span<const uint8_t> AsyncAsset::bytes() const {
    if (!m_ostraAsyncAsset) return {};
    // Tests the entry's text just as text() does, so both read from the same source. The span owns
    // no data and must not outlive the entry or asset behind it.
    if (m_ostraAsyncAsset->text().empty())
        if (auto* t = kelp::as<kelp::TextAsset>(mainAsset())) return t->bytes();
    return m_ostraAsyncAsset->bytes();
}

kelp::Object* AsyncAsset::mainAsset() const {
    return m_ostraAsyncAsset ? m_ostraAsyncAsset->GetAsset(m_assetName) : nullptr;
}

const AssetMap* AsyncAsset::GetAllAsset() const {
    return m_ostraAsyncAsset ? m_ostraAsyncAsset->GetAllAsset() : nullptr;
}

std::vector<kelp::Ref<kelp::Object>> AsyncAsset::LoadAllAssets() const {
    return m_ostraAsyncAsset ? m_ostraAsyncAsset->LoadAllAssets() : std::vector<kelp::Ref<kelp::Object>>{};
}

void AsyncAsset::Complete() {
    // The action is kept after the call, so a second Complete would fire it again; the manager
    // calls this once per handle.
    if (m_action) m_action(error().empty(), kelp::Ref<AsyncAsset>(this));
}

void AsyncAsset::Unload(bool unloadAllLoadedObjects) {
    if (m_unloadComplete) return;
    // Set before anything is released, so a nested call returns at once and the hold is given up a
    // single time.
    m_unloadComplete = true;
    if (!m_ostraAsyncAsset) return;
    // The entry's holder list may hold the last reference to this handle.
    kelp::Ref<AsyncAsset> keep(this);
    // The handle must leave the holder list first, or the entry would still count it when asked to
    // unload. The pointer to the entry stays set, so the readers keep forwarding to it afterwards.
    m_ostraAsyncAsset->RemoveRefObj(this);
    m_ostraAsyncAsset->Unload(unloadAllLoadedObjects);
}

kelp::Ref<kelp::Quarl> AsyncAsset::Instantiate(const std::string& name) const {
    auto* templ = kelp::as<kelp::Template>(mainAsset());
    if (!kelp::isAlive(templ)) return nullptr;
    kelp::Ref<kelp::Quarl> clone = templ->Instantiate();
    // A name of spaces, tabs or line breaks counts as blank, and the clone keeps the name it was
    // created with.
    if (clone && name.find_first_not_of(" \t\r\n") != std::string::npos) clone->setName(name);
    return clone;
}

void AsyncAsset::Destroy(kelp::Quarl* go) { kelp::Destroy(go); }

} // namespace Framework::OstraAsset
