// ArchiveRequest: the asynchronous open of an archive file; the archive is none after a failed
// open, and the error then reads "unknown error".
#pragma once

#include <string>

#include "engine/asset/Archive.h"
#include "engine/asset/AsyncOperation.h"

namespace kelp {

class ArchiveRequest : public AsyncOperation {
    KELP_OBJECT(ArchiveRequest, AsyncOperation)
public:
    explicit ArchiveRequest(std::string path) : m_path(std::move(path)) {}

    // Completes the open first when it is still pending.
    Archive* archive();
    // "" once an archive was opened; "unknown error" after a failed open or while pending.
    std::string error() const { return m_archive ? std::string() : std::string("unknown error"); }
    const std::string& path() const noexcept { return m_path; }

protected:
    void run() override;

private:
    std::string m_path;
    Ref<Archive> m_archive;
};

} // namespace kelp
