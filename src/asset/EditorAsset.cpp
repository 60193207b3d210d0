/*
 * Serves a single asset handed in from outside, with done, progress and error all derived from
 * whether it is set.
 */
#include "asset/EditorAsset.h"

#include "engine/asset/TextAsset.h"

namespace Framework::OstraAsset {

float EditorAsset::progress() const {
    m_progress = m_mainAsset ? 1.f : 0.f;
    return m_progress;
}

std::string EditorAsset::error() const { return m_mainAsset ? std::string() : std::string("unknown error"); }

std::string EditorAsset::text() const {
    auto* t = kelp::as<kelp::TextAsset>(m_mainAsset.get());
    return t ? t->text() : std::string();
}

std::span<const uint8_t> EditorAsset::bytes() const {
    auto* t = kelp::as<kelp::TextAsset>(m_mainAsset.get());
    return t ? std::span<const uint8_t>(t->bytes()) : std::span<const uint8_t>();
}

// Holders and dependants are not consulted: the asset is dropped at once and isDone() turns false.
void EditorAsset::Unload(bool unloadAllLoadedObjects) {
    m_loadState = LoadState::Unload;
    m_mainAsset.reset();
}

} // namespace Framework::OstraAsset
