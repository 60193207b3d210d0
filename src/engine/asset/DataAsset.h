// DataAsset: a typed JSON document from an ".asset" file; its "type" member names the type.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace kelp {

class DataAsset : public Object {
    KELP_OBJECT(DataAsset, Object)
public:
    DataAsset(std::string name, std::string typeName, nlohmann::json data)
        : Object(std::move(name)), m_typeName(std::move(typeName)), m_data(std::move(data)) {}

    const std::string& typeName() const noexcept { return m_typeName; }
    // The whole document, "type" member included.
    const nlohmann::json& data() const noexcept { return m_data; }

private:
    std::string m_typeName;
    nlohmann::json m_data;
};

} // namespace kelp
