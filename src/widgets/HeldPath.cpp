/*
 * Keeps an owner's held path and its Unload calls in step; an empty string means nothing is held.
 */
#include "widgets/HeldPath.h"

#include <algorithm>
#include <cctype>

#include "asset/SpriteManager.h"

namespace Framework {

bool HeldPath::Change(kelp::Object* owner, std::string res) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(res.begin(), res.end(), res.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (res == m_res) return false;
    if (!m_res.empty() && OstraAsset::SpriteManager::hasInstance()) OstraAsset::SpriteManager::instance()->Unload(owner, m_res);
    m_res = std::move(res);
    return true;
}

void HeldPath::Release(kelp::Object* owner) {
    if (OstraAsset::SpriteManager::hasInstance() && !m_res.empty()) OstraAsset::SpriteManager::instance()->Unload(owner, m_res);
    m_res.clear();
}

} // namespace Framework
