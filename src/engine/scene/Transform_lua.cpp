// Script binding of Transform (Engine.Transform).
#include "engine/lua/Binding.h"
#include "engine/scene/Scene_lua.h"
#include "engine/scene/Transform.h"

namespace kelp::lua {
namespace {

// Default arguments are not part of a C++ function's type, so the optional restores the default
// here: a call without the flag keeps the world placement. A null parent makes the transform a
// root.
void setParent(Transform& t, Transform* parent, std::optional<bool> worldPositionStays) {
    t.SetParent(parent, worldPositionStays.value_or(true));
}

// Transform::GetChild answers a bad index with null; this wrapper throws instead, so the script
// learns which index was wrong. With three children, 0 to 2 pass and 3 throws "child index 3 out
// of 0..2".
Transform* child(Transform& t, int index) {
    if (index < 0 || index >= t.childCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of 0.." + std::to_string(t.childCount() - 1));
    return t.GetChild(index);
}

} // namespace

void BindTransform(State& state) {
    // SetParent and GetChild go through the wrappers above, while the other entries point straight
    // at Transform's members. The localPosition accessors are virtual, and a call through a
    // pointer to a virtual member still reaches a derived class's override. Assigning position or
    // eulerAngles converts the world value into the parent's space and stores it as a local one,
    // so later moves of the parent carry the object along. The parent is read-only as a property
    // because reparenting needs the extra flag of SetParent.
    Class<Transform>(state, "Engine.Transform", "An object's place in the hierarchy and its local position, rotation and scale.")
        .readonly<&Transform::parent>("parent", "The parent transform, or nil.")
        .method<&setParent>("SetParent", "SetParent(parent, worldPositionStays = true).")
        .readonly<&Transform::childCount>("childCount", "Number of children.")
        .method<&child>("GetChild", "The child at a zero-based index.")
        .method<&Transform::GetSiblingIndex>("GetSiblingIndex", "Index among the parent's children.")
        .method<&Transform::SetSiblingIndex>("SetSiblingIndex", "Moves it among its siblings.")
        .method<&Transform::SetAsFirstSibling>("SetAsFirstSibling", "Moves it first among its siblings.")
        .method<&Transform::SetAsLastSibling>("SetAsLastSibling", "Moves it last among its siblings.")
        .method<&Transform::Find>("Find", "The descendant at a '/'-separated path of names, or nil.")
        .method<&Transform::IsChildOf>("IsChildOf", "Whether it is the given transform or below it.")
        .readonly<&Transform::root>("root", "The topmost transform of its hierarchy.")
        .property<&Transform::localPosition, &Transform::setLocalPosition>("localPosition", "Position relative to the parent.")
        .property<&Transform::localEulerAngles, &Transform::setLocalEulerAngles>("localEulerAngles", "Local rotation in degrees.")
        .property<&Transform::localScale, &Transform::setLocalScale>("localScale", "Scale relative to the parent.")
        .property<&Transform::position, &Transform::setPosition>("position", "World position.")
        .property<&Transform::eulerAngles, &Transform::setEulerAngles>("eulerAngles", "World rotation in degrees.")
        .readonly<&Transform::lossyScale>("lossyScale", "Approximate world scale.")
        .method<&Transform::TransformPoint>("TransformPoint", "A local point in world space.")
        .method<&Transform::InverseTransformPoint>("InverseTransformPoint", "A world point in local space.")
        .method<&Transform::TransformDirection>("TransformDirection", "A local direction in world space.")
        .method<&Transform::Translate>("Translate", "Moves the local position by a delta.");
}

} // namespace kelp::lua
