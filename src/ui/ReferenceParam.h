// ReferenceParam: one typed constant a window template hands its script under "Const".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kelp {
class Quarl;
}

namespace Framework::UI {

// m_type says which of the four value fields counts. Storing a value does not change it: setS("a")
// on a fresh parameter keeps the text but leaves the type at Number, so set both.
struct ReferenceParam {
    // The explicit numbers keep each kind's value fixed when names are added or reordered.
    enum class ParamType : int32_t { Number = 0, String = 1, Boolean = 2, Color = 3 };

    kelp::Ref<kelp::Quarl> m_target;
    std::string m_name;
    ParamType m_type = ParamType::Number;
    double m_double = 0;
    std::string m_string;
    bool m_bool = false;
    // All ones, so a colour that was not set is opaque white.
    kelp::Color m_color{1, 1, 1, 1};

    const std::string& paramName() const noexcept { return m_name; }
    void setParamName(std::string v) { m_name = std::move(v); }
    ParamType paramType() const noexcept { return m_type; }
    void setParamType(ParamType v) noexcept { m_type = v; }
    double d() const noexcept { return m_double; }
    void setD(double v) noexcept { m_double = v; }
    const std::string& s() const noexcept { return m_string; }
    void setS(std::string v) { m_string = std::move(v); }
    bool b() const noexcept { return m_bool; }
    void setB(bool v) noexcept { m_bool = v; }
    kelp::Color c() const noexcept { return m_color; }
    void setC(kelp::Color v) noexcept { m_color = v; }
};

} // namespace Framework::UI
