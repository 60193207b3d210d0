// UIAdapter: moves a UI element down by a top inset (a notch or status bar) once, when it is
// created: its own m_topY when above 0, else the shared inset scripts set with
// LuaHelper.AdapterUI (staticTopY). OffsetMaxY sets the upper-right offset to (0, -topY);
// AnchoredPositionY lowers the anchored position by topY. A later change of the shared inset
// moves only elements created afterwards.
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"

namespace Framework::UI {

class UIAdapter : public kelp::Behaviour {
    KELP_OBJECT(UIAdapter, kelp::Behaviour)
public:
    enum class AdapterType : int32_t { OffsetMaxY = 0, AnchoredPositionY = 1 };

    // The shared inset of the running world (0 until set).
    static void setStaticTopY(float topY);
    static float staticTopY();

    AdapterType m_adapter = AdapterType::OffsetMaxY;
    float m_topY = 0;

protected:
    void Awake() override;
};

} // namespace Framework::UI

namespace kelp {
KELP_ENUM_NAMES(Framework::UI::UIAdapter::AdapterType, "UIAdapter.AdapterType", "OffsetMaxY", "AnchoredPositionY");
}
