// AssetRequest: the asynchronous load of one asset from an archive.
#pragma once

#include <string>

#include "engine/asset/Archive.h"
#include "engine/asset/AsyncOperation.h"

namespace kelp {

class AssetRequest : public AsyncOperation {
    KELP_OBJECT(AssetRequest, AsyncOperation)
public:
    AssetRequest(Ref<Archive> archive, std::string name, const TypeInfo* type)
        : m_archive(std::move(archive)), m_name(std::move(name)), m_type(type) {}

    // Completes the load first when it is still pending. None when the asset did not load.
    Object* asset();
    const std::string& name() const noexcept { return m_name; }

protected:
    void run() override;

private:
    Ref<Archive> m_archive;
    std::string m_name;
    const TypeInfo* m_type;
    Ref<Object> m_asset;
};

} // namespace kelp
