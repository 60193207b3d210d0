/*
 * Loads when polled, then releases the archive; asset() polls before reading.
 */
#include "engine/asset/AssetRequest.h"

namespace kelp {

Object* AssetRequest::asset() {
    poll();
    return m_asset.get();
}

void AssetRequest::run() {
    if (m_archive) m_asset = m_archive->LoadAsset(m_name, m_type);
    m_archive.reset();
}

} // namespace kelp
