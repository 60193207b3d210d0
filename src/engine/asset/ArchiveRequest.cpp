/*
 * Opens the archive when polled; archive() polls first, then lends the result.
 */
#include "engine/asset/ArchiveRequest.h"

namespace kelp {

Archive* ArchiveRequest::archive() {
    poll();
    return m_archive.get();
}

void ArchiveRequest::run() { m_archive = Archive::LoadFromFile(m_path); }

} // namespace kelp
