// UIWindowDataBox: the navigation record as scripts hold it (Framework.UI.UIWindowData), boxed
// like the other shell records.
#pragma once

#include "engine/lua/SharedBox.h"
#include "ui/UIManager.h"

namespace kelp::lua {
template <> struct BoxName<Framework::UI::UIManager::UIWindowData> { static constexpr const char* value = "UIWindowData"; };
} // namespace kelp::lua
