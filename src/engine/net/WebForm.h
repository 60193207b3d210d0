// WebForm: the body of a POST request: text fields and binary fields, encoded as
// "application/x-www-form-urlencoded" without binary fields, else as "multipart/form-data".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace kelp {

class WebForm : public Object {
    KELP_OBJECT(WebForm, Object)
public:
    void AddField(std::string name, std::string value);
    void AddField(std::string name, int value) { AddField(std::move(name), std::to_string(value)); }
    void AddBinaryData(std::string name, std::vector<uint8_t> data, std::string fileName = "file.dat",
                       std::string mimeType = "application/octet-stream");

    // The Content-Type header value of the encoded body.
    std::string contentType() const;
    // The encoded body; the same form always encodes to the same bytes.
    std::vector<uint8_t> data() const;
    bool empty() const noexcept { return m_fields.empty(); }

private:
    struct Field {
        std::string name;
        std::vector<uint8_t> value;
        std::string fileName, mimeType;  // binary fields only
        bool binary = false;
    };
    bool hasBinary() const;
    std::string boundary() const;
    std::vector<Field> m_fields;
};

} // namespace kelp
