// TextAsset: the bytes of a ".bytes", ".txt" or ".json" file from an archive, readable as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace kelp {

class TextAsset : public Object {
    KELP_OBJECT(TextAsset, Object)
public:
    TextAsset(std::string name, std::vector<uint8_t> bytes) : Object(std::move(name)), m_bytes(std::move(bytes)) {}

    const std::vector<uint8_t>& bytes() const noexcept { return m_bytes; }
    // The bytes as they stand (UTF-8 is not checked).
    std::string text() const { return {m_bytes.begin(), m_bytes.end()}; }

    void destroyObject() override {
        m_bytes.clear();
        m_bytes.shrink_to_fit();
        markDead();
    }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace kelp
