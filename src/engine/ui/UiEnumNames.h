// UiEnumNames: the member names of the UI and scene enumerations that templates and scripts set by
// name, in value order (every one of them numbers its members 0, 1, 2...).
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/scene/Camera.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/events/EventTrigger.h"

namespace kelp {

// Declared but never defined, so using an enumeration that has no KELP_UI_ENUM line below fails at
// compile time instead of giving an empty list at run time. The helpers at the end treat a name's
// place in the array as the member's value.
template <class E> struct UiEnumNames;

// Writes one specialization: the label is the text error messages show, and the array takes its
// length from the names given. The names must stand in the order the enumeration declares its
// members, since nothing here compares the two.
#define KELP_UI_ENUM(E, label, ...)                                   \
    template <> struct UiEnumNames<E> {                               \
        static constexpr const char* name = label;                    \
        static constexpr const char* names[] = {__VA_ARGS__};         \
    }

// "Filled" is at index 2, so it converts to the Image::Type whose value is 2. A member added to
// the enumeration needs its name at the same place here.
KELP_UI_ENUM(Image::Type, "Image.Type", "Simple", "Sliced", "Filled");
KELP_UI_ENUM(Image::FillMethod, "Image.FillMethod", "Horizontal", "Vertical");
KELP_UI_ENUM(FontStyle, "FontStyle", "Normal", "Bold", "Italic", "BoldAndItalic");
KELP_UI_ENUM(TextAnchor, "TextAnchor", "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
             "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
KELP_UI_ENUM(HorizontalWrapMode, "HorizontalWrapMode", "Wrap", "Overflow");
KELP_UI_ENUM(VerticalWrapMode, "VerticalWrapMode", "Truncate", "Overflow");
KELP_UI_ENUM(RenderMode, "RenderMode", "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");
KELP_UI_ENUM(CanvasScaler::ScaleMode, "CanvasScaler.ScaleMode", "ConstantPixelSize", "ScaleWithScreenSize");
KELP_UI_ENUM(CanvasScaler::ScreenMatchMode, "CanvasScaler.ScreenMatchMode", "MatchWidthOrHeight", "Expand", "Shrink");
KELP_UI_ENUM(GridLayoutGroup::Constraint, "GridLayoutGroup.Constraint", "Flexible", "FixedColumnCount", "FixedRowCount");
KELP_UI_ENUM(ContentSizeFitter::FitMode, "ContentSizeFitter.FitMode", "Unconstrained", "MinSize", "PreferredSize");
KELP_UI_ENUM(Gradient::Direction, "Gradient.Direction", "Vertical", "Horizontal");
KELP_UI_ENUM(Selectable::Transition, "Selectable.Transition", "None", "ColorTint");
KELP_UI_ENUM(Slider::Direction, "Slider.Direction", "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");
KELP_UI_ENUM(InputField::ContentType, "InputField.ContentType", "Standard", "IntegerNumber", "DecimalNumber", "Password");
KELP_UI_ENUM(ScrollView::MovementType, "ScrollView.MovementType", "Unrestricted", "Elastic", "Clamped");
KELP_UI_ENUM(CameraClearFlags, "CameraClearFlags", "SolidColor", "Depth", "Nothing");
// Seventeen names, so the numbers 0 to 16 are accepted. Putting a name in the middle shifts the
// number of every name after it.
KELP_UI_ENUM(EventTriggerType, "EventTriggerType", "PointerEnter", "PointerExit", "PointerDown", "PointerUp",
             "PointerClick", "Drag", "Drop", "Scroll", "UpdateSelected", "Select", "Deselect", "Move",
             "InitializePotentialDrag", "BeginDrag", "EndDrag", "Submit", "Cancel");

#undef KELP_UI_ENUM

// Taken from the array at compile time, so range checks and messages follow when a name is added.
template <class E>
constexpr size_t uiEnumCount() noexcept { return std::size(UiEnumNames<E>::names); }

// The member of that name, or of that number when in range; nothing otherwise.
template <class E>
std::optional<E> uiEnumFromName(std::string_view name) {
    // The match is exact and case-sensitive: "sliced" does not find "Sliced". Digits in a string
    // are not parsed here; numbers go through uiEnumFromNumber.
    for (size_t i = 0; i < uiEnumCount<E>(); ++i)
        if (name == UiEnumNames<E>::names[i]) return static_cast<E>(i);
    return std::nullopt;
}
template <class E>
std::optional<E> uiEnumFromNumber(long long n) {
    // Compared as long long before the cast, so a huge number cannot wrap into range. FontStyle
    // has four names: 3 gives BoldAndItalic, while 4 and -1 give nothing.
    if (n < 0 || n >= static_cast<long long>(uiEnumCount<E>())) return std::nullopt;
    return static_cast<E>(n);
}

// "unknown Image.Type 'Tiled' (expected Simple, Sliced, Filled or 0..2)".
template <class E>
std::string uiEnumError(std::string_view got) {
    std::string s = "unknown " + std::string(UiEnumNames<E>::name) + " '" + std::string(got) + "' (expected ";
    // The separator goes before each name but the first, so no comma trails the list.
    for (size_t i = 0; i < uiEnumCount<E>(); ++i) s += (i ? ", " : "") + std::string(UiEnumNames<E>::names[i]);
    return s + " or 0.." + std::to_string(uiEnumCount<E>() - 1) + ")";
}

} // namespace kelp
