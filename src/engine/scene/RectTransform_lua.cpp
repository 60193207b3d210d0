// Script binding of RectTransform (Engine.RectTransform).
#include <unordered_map>

#include "engine/lua/Binding.h"
#include "engine/scene/Scene_lua.h"
#include "engine/lua/MapConvert.h"
#include "engine/scene/RectTransform.h"

namespace kelp::lua {
namespace {

// Copies the rectangle into a map keyed by field name, so scripts read it by key and the order of
// entries carries no meaning. The values are a snapshot: changing them leaves the transform as it
// was, and a later change of the transform does not show in them.
std::unordered_map<std::string, float> rect(RectTransform& t) {
    Rect r = t.rect();
    return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

// Copies the fixed array into a vector through the iterator-pair constructor, keeping the order
// bottom-left, top-left, top-right, bottom-right. The copy also lets callers pass the temporary
// array that GetLocalCorners or GetWorldCorners returns.
std::vector<Vector3> corners(const std::array<Vector3, 4>& c) { return {c.begin(), c.end()}; }

} // namespace

void BindRectTransform(State& state) {
    using R = RectTransform;
    // The enumeration numbers are written by hand and must match the declaration order of Edge and
    // Axis in the header. If an enumerator were inserted before Top there, a script's Edge.Top
    // would still be 2 and select the wrong edge.
    Class<R>(state, "Engine.RectTransform", "A transform placing a rectangle relative to its parent's rectangle.")
        .enumeration("Edge", {{"Left", 0}, {"Right", 1}, {"Top", 2}, {"Bottom", 3}}, "Edges of the parent rectangle.")
        .enumeration("Axis", {{"Horizontal", 0}, {"Vertical", 1}}, "Axes of a rectangle.")
        .property<&R::anchorMin, &R::setAnchorMin>("anchorMin", "Lower-left anchor in the parent (0..1).")
        .property<&R::anchorMax, &R::setAnchorMax>("anchorMax", "Upper-right anchor in the parent (0..1).")
        .property<&R::pivot, &R::setPivot>("pivot", "The point it turns and scales around (0..1).")
        .property<&R::sizeDelta, &R::setSizeDelta>("sizeDelta", "Size beyond the anchors' distance.")
        .property<&R::anchoredPosition, &R::setAnchoredPosition>("anchoredPosition", "Pivot position relative to the anchors.")
        .property<&R::anchoredPosition3D, &R::setAnchoredPosition3D>("anchoredPosition3D", "anchoredPosition with local z.")
        .property<&R::offsetMin, &R::setOffsetMin>("offsetMin", "Lower-left corner relative to the lower-left anchor.")
        .property<&R::offsetMax, &R::setOffsetMax>("offsetMax", "Upper-right corner relative to the upper-right anchor.")
        .readonly<&rect>("rect", "The local rectangle: {x, y, width, height}.")
        .method<[](R& t) { return corners(t.GetLocalCorners()); }>("GetLocalCorners", "The four local corners.")
        .method<[](R& t) { return corners(t.GetWorldCorners()); }>("GetWorldCorners", "The four world corners.")
        .method<&R::SetSizeWithCurrentAnchors>("SetSizeWithCurrentAnchors", "Sets the size along an axis.")
        .method<&R::SetInsetAndSizeFromParentEdge>("SetInsetAndSizeFromParentEdge", "Places it at an inset from a parent edge.");
}

} // namespace kelp::lua
