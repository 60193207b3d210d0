// Transform: an object's place in the hierarchy (parent, ordered children) and its local
// position, rotation and scale. World values are computed from the parent chain on demand.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kelp {

class Transform : public Component {
    KELP_OBJECT(Transform, Component)
public:
    Transform() = default;

    // Hierarchy.
    Transform* parent() const noexcept { return m_parent; }
    // Reparents; with worldPositionStays the world placement is kept, else the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const noexcept { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Ref<Transform>>& children() const noexcept { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Finds a descendant by a '/'-separated path of names relative to this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();
    // Path of names from the root, '/'-separated.
    std::string path() const;

    // Local placement.
    virtual Vector3 localPosition() const { return m_localPosition; }
    virtual void setLocalPosition(Vector3 p);
    Quaternion localRotation() const noexcept { return m_localRotation; }
    void setLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const noexcept { return m_localScale; }
    void setLocalScale(Vector3 s);

    // World placement.
    Vector3 position() const;
    void setPosition(Vector3 p);
    Quaternion rotation() const;
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Matrix4x4 localMatrix() const;
    // Both are cached until this transform or an ancestor changes.
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    void Translate(Vector3 delta) { setLocalPosition(localPosition() + delta); }

    // Grows whenever this transform or one of its ancestors changes (for caches).
    uint64_t version() const noexcept;
    // Grows with changes of this transform alone.

protected:
    // Records a change of the local placement or of the parent.
    void markChanged();
    Vector3 m_localPosition;

private:
    friend class Quarl;
    void detachFromParent();
    Transform* m_parent = nullptr;
    std::vector<Ref<Transform>> m_children;
    Quaternion m_localRotation;
    Vector3 m_localScale{1, 1, 1};
    uint64_t m_version = 1;
    mutable Matrix4x4 m_world, m_worldInverse;
    mutable uint64_t m_worldVersion = 0, m_inverseVersion = 0;
};

} // namespace kelp
