// IMessage: a payload holder. Scripts encode and decode the bytes themselves.
#pragma once

#include <cstdint>
#include <vector>

class IMessage {
public:
    virtual ~IMessage() = default;

    const std::vector<uint8_t>& data() const noexcept { return m_data; }
    void setData(std::vector<uint8_t> data) noexcept { m_data = std::move(data); }
    // Takes the array as the payload.
    virtual void MergeFrom(std::vector<uint8_t> bytes) { m_data = std::move(bytes); }
    const std::vector<uint8_t>& ToByteArray() const noexcept { return m_data; }

protected:
    std::vector<uint8_t> m_data;
};
