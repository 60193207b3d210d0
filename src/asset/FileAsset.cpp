/*
 * Reads one raw file whole through a web request, whether its address is http or local. AsyncLoad
 * resolves the address and starts the request; the getters forward to that request and fall back
 * to fixed defaults while there is none. Unload drops it and takes the entry out of the manager's
 * table.
 */
#include "asset/FileAsset.h"

#include <cctype>
#include <filesystem>

#include "asset/AssetManager.h"
#include "asset/ContentCheck.h"
#include "shell/App.h"

namespace Framework::OstraAsset {

FileAsset::FileAsset(std::string url) : OstraAsyncAsset(std::move(url)) {}

bool FileAsset::isDone() const { return m_refused || (m_ostraWebRequest && m_ostraWebRequest->isDone()); }

float FileAsset::progress() const { return m_ostraWebRequest ? m_ostraWebRequest->downloadProgress() : 0.f; }

// Without a request this is also the answer before AsyncLoad and after Unload, so it means a
// refusal only once isDone() is true.
std::string FileAsset::error() const {
    return m_ostraWebRequest ? m_ostraWebRequest->error() : std::string("unknown error");
}

std::string FileAsset::text() const { return m_ostraWebRequest ? m_ostraWebRequest->text() : std::string(); }

std::span<const uint8_t> FileAsset::bytes() const {
    return m_ostraWebRequest ? std::span<const uint8_t>(m_ostraWebRequest->data()) : std::span<const uint8_t>();
}

void FileAsset::AsyncLoad() {
    m_loadState = LoadState::Loading;
    // RealPath has settled the MD5 check when it returns, so the request can start right here.
    std::string real = ContentCheck::RealPath(m_url);
    if (real.empty()) {
        m_refused = true;
        return;
    }
    bool remote = real.starts_with("http");
    m_ostraWebRequest = kelp::WebRequest::Get(remote ? real : FileUrl(real));
    // A server that never answers must not hold a load (or, synchronously, the frame) forever.
    if (remote) m_ostraWebRequest->setTimeout(App::info()->rawFileTimeout());
    m_ostraWebRequest->SendWebRequest();
}

void FileAsset::Finish() {
    if (m_ostraWebRequest) m_ostraWebRequest->Wait();
}

void FileAsset::Unload(bool unloadAllLoadedObjects) {
    if (m_loadState == LoadState::Unload || refObjCount() > 0) return;
    // Leaving the manager's table may drop the last hold on this entry.
    kelp::Ref<OstraAsyncAsset> keep(this);
    if (m_ostraWebRequest) m_ostraWebRequest->Dispose();
    m_ostraWebRequest.reset();
    // Set before the manager is told, so that a nested Unload returns at the first line.
    m_loadState = LoadState::Unload;
    if (AssetManager::hasInstance()) AssetManager::instance()->UnloadAsset(static_cast<OstraAsyncAsset*>(this));
}

std::string FileAsset::FileUrl(const std::string& path) {
    std::error_code ec;
    std::string absolute = std::filesystem::absolute(path, ec).generic_string();
    if (ec) absolute = path;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            // High half of the byte first: a space (0x20) becomes "%20". The loop variable is
            // unsigned, which keeps the index into kHex within 0 to 15 for bytes above 127.
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

} // namespace Framework::OstraAsset
