// The window enumerations: layer container, window or dialog, destroy mode, how a hidden window
// is hidden, and the window's own state.
#pragma once

#include <cstdint>

namespace Framework::UI {

enum class UILayer : int32_t { Background = 0, Default = 1, Popup = 2, Top = 3 };
enum class UIType : int32_t { Window = 0, Dialog = 1 };
enum class UIDestroyMode : int32_t { Never = 0, SceneChange = 1, Hide = 2 };
enum class UIShowOrHideMode : int32_t { Active = 0, Layer = 1 };
enum class UIState : int32_t { Show = 0, Hide = 1 };

} // namespace Framework::UI
