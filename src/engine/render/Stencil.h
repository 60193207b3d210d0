// Stencil: the 8-bit stencil buffer of a render target and the test-and-write state of a draw.
// Compare functions and operations use the engine's numbering, as materials store them in
// "_StencilComp" and "_StencilOp". A draw passes a pixel when (ref & readMask) compares true
// against (stored & readMask); passing pixels with coverage are coloured and get the operation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelp {

enum class CompareFunction : uint8_t {
    Disabled = 0, Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7,
    Always = 8,
};

enum class StencilOp : uint8_t {
    Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4, Invert = 5, IncrementWrap = 6,
    DecrementWrap = 7,
};

struct StencilState {
    CompareFunction comp = CompareFunction::Always;
    uint8_t ref = 0;
    StencilOp pass = StencilOp::Keep;
    uint8_t readMask = 255, writeMask = 255;

    // Reads or writes the buffer at all.
    bool active() const noexcept {
        return (comp != CompareFunction::Always && comp != CompareFunction::Disabled) || pass != StencilOp::Keep;
    }
    bool test(uint8_t stored) const noexcept {
        const uint8_t r = ref & readMask, s = stored & readMask;
        switch (comp) {
        case CompareFunction::Never: return false;
        case CompareFunction::Less: return r < s;
        case CompareFunction::Equal: return r == s;
        case CompareFunction::LessEqual: return r <= s;
        case CompareFunction::Greater: return r > s;
        case CompareFunction::NotEqual: return r != s;
        case CompareFunction::GreaterEqual: return r >= s;
        default: return true;
        }
    }
    uint8_t apply(uint8_t stored) const noexcept {
        uint8_t v = stored;
        switch (pass) {
        case StencilOp::Keep: return stored;
        case StencilOp::Zero: v = 0; break;
        case StencilOp::Replace: v = ref; break;
        case StencilOp::IncrementSaturate: v = stored == 255 ? 255 : stored + 1; break;
        case StencilOp::DecrementSaturate: v = stored == 0 ? 0 : stored - 1; break;
        case StencilOp::Invert: v = static_cast<uint8_t>(~stored); break;
        case StencilOp::IncrementWrap: v = static_cast<uint8_t>(stored + 1); break;
        case StencilOp::DecrementWrap: v = static_cast<uint8_t>(stored - 1); break;
        }
        return static_cast<uint8_t>((stored & ~writeMask) | (v & writeMask));
    }
};

class StencilBuffer {
public:
    void resize(int width, int height) {
        m_width = width;
        m_values.assign(static_cast<size_t>(width) * height, 0);
        m_uniform = 0;
    }
    // Nothing to do when no row was handed out since the buffer was last set to `value`.
    void clear(uint8_t value = 0) {
        if (m_uniform == value) return;
        std::fill(m_values.begin(), m_values.end(), value);
        m_uniform = value;
    }
    // (x, y) in screen pixels, (0, 0) top-left, as the colour buffer.
    uint8_t at(int x, int y) const noexcept { return m_values[static_cast<size_t>(y) * m_width + x]; }
    uint8_t* row(int y) noexcept {
        m_uniform = -1;
        return m_values.data() + static_cast<size_t>(y) * m_width;
    }

private:
    int m_width = 0;
    std::vector<uint8_t> m_values;
    int m_uniform = 0; // the value of every entry, or -1 when rows may have been written
};

} // namespace kelp
