// FileAsset: the entry of one raw file, read whole through a web request (a file URL for local
// files). Owns the request and so the bytes read. Like an archive it is released only when its
// last holder lets go: it then drops the request and leaves the manager's complete table, so a
// later load reads the file again. The read
// advances with the frame loop's poll of web requests (WebRequest::PollAll); isDone() does not
// poll, so the manager's tick stays cheap; Finish() waits until the read has ended. Reads over
// http end with an error after App.info's rawFileTimeout seconds.
// Main thread only.
#pragma once

#include "asset/OstraAsyncAsset.h"
#include "engine/net/WebRequest.h"

namespace Framework::OstraAsset {

class FileAsset : public OstraAsyncAsset {
    KELP_OBJECT(FileAsset, OstraAsyncAsset)
public:
    explicit FileAsset(std::string url);

    bool isDone() const override;
    float progress() const override;
    std::string error() const override;
    std::string text() const override;
    std::span<const uint8_t> bytes() const override;
    void AsyncLoad() override;
    kelp::Object* GetAsset(const std::string& name) const override { return nullptr; }
    void Unload(bool unloadAllLoadedObjects) override;
    void Finish() override;

    // The URL a local path is read through ("file://" + absolute path, percent-encoded).
    static std::string FileUrl(const std::string& path);

private:
    kelp::Ref<kelp::WebRequest> m_ostraWebRequest;
    // The address was refused: the entry is done at once with "unknown error".
    bool m_refused = false;
};

} // namespace Framework::OstraAsset
