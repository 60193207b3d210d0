/*
 * Keeps the tree of transforms and computes world placement from local values on demand. A change
 * stamps only the transform itself; descendants notice it because version() looks up the whole
 * parent chain, and the matrix getters recompute when that result differs from the one they
 * stored. A transform without a parent is listed among Runtime's roots instead of in a children
 * list, so SetParent has to keep both lists and m_parent in step.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"

namespace kelp {
namespace {
// One counter serves all transforms, so a new stamp exceeds every earlier one. With separate
// counters, a child going from 3 to 4 under a parent at 9 would leave the maximum at 9 and its
// cached matrix stale.
uint64_t g_changeCounter = 1;
}

void Transform::markChanged() { m_version = ++g_changeCounter; }

uint64_t Transform::version() const noexcept {
    uint64_t v = m_version;
    for (const Transform* t = m_parent; t; t = t->m_parent) v = std::max(v, t->m_version);
    return v;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<size_t>(index)].get();
}

void Transform::detachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // The entry in the siblings list may hold the last reference, so this one keeps the transform
    // alive until m_parent is cleared.
    Ref<Transform> keep(this);
    if (it != siblings.end()) siblings.erase(it);
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!alive() || !quarl()) return;
    if (parent && !parent->alive()) parent = nullptr;
    if (parent == m_parent) return;
    // A cycle would make every walk up the parent chain endless, so the request is refused before
    // anything has changed.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("Cannot make '" + name() + "' a child of its own descendant '" + parent->name() + "'");
        return;
    }
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // World values depend on the current parent chain, so they must be read before the links
    // change.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    Ref<Transform> keep(this);
    Quarl* q = quarl();
    // Read before m_parent is overwritten, because only a former root has an entry to remove from
    // the root list.
    bool wasRoot = m_parent == nullptr;
    if (parent) {
        detachFromParent();
        parent->m_children.push_back(keep);
        m_parent = parent;
        if (wasRoot) Runtime::instance().removeRoot(q);
    } else {
        detachFromParent();
        Runtime::instance().addRoot(q);
    }
    markChanged();
    Quarl::structureChanged();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides out the new parent's scale per axis: world scale 2 under a parent scale of 4
        // gives local 0.5. Where the parent's scale is practically zero, the world value is used
        // as the local one.
        Vector3 ps = m_parent ? m_parent->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Activity also depends on the ancestors, so it is worked out again once the links and
    // placement are final.
    q->updateActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
    if (m_parent) {
        auto& s = m_parent->m_children;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    auto& roots = Runtime::instance().roots();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i].get() == quarl()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        Runtime::instance().moveRoot(quarl(), index);
        return;
    }
    auto& s = m_parent->m_children;
    auto it = std::find(s.begin(), s.end(), this);
    if (it == s.end()) return;
    Ref<Transform> keep(this);
    s.erase(it);
    // Clamped after the erase, so the index counts positions without this transform. Moving A to 2
    // in A, B, C leaves B, C, and inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, keep);
    // No matrix depends on sibling order, but stamping the parent raises the version seen by it
    // and everything below it, so caches keyed on version() notice the new order.
    m_parent->markChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(m_parent ? m_parent->childCount() : static_cast<int>(Runtime::instance().roots().size())); }

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" finds the same as "A/B", and an empty path returns
        // this transform. The first child with a matching name is followed without trying later
        // namesakes.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto& c : cur->m_children)
            if (c->name() == part) { next = c.get(); break; }
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

std::string Transform::path() const {
    std::string p = name();
    for (const Transform* t = m_parent; t; t = t->m_parent) p = t->name() + "/" + p;
    return p;
}

void Transform::setLocalPosition(Vector3 p) { m_localPosition = p; markChanged(); }
void Transform::setLocalRotation(Quaternion q) { m_localRotation = q; markChanged(); }
void Transform::setLocalScale(Vector3 s) { m_localScale = s; markChanged(); }

Matrix4x4 Transform::localMatrix() const { return Matrix4x4::TRS(localPosition(), m_localRotation, m_localScale); }

const Matrix4x4& Transform::localToWorldMatrix() const {
    uint64_t v = version();
    if (v != m_worldVersion) {
        // The parent's matrix comes first in the product, so a point passes through the local
        // placement and then the parent's. The recursion refreshes any outdated ancestor on the
        // way.
        m_world = m_parent ? m_parent->localToWorldMatrix() * localMatrix() : localMatrix();
        m_worldVersion = v;
    }
    return m_world;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    uint64_t v = version();
    if (v != m_inverseVersion) {
        m_worldInverse = localToWorldMatrix().inverse();
        m_inverseVersion = v;
    }
    return m_worldInverse;
}

Vector3 Transform::position() const { return localToWorldMatrix().MultiplyPoint3x4({}); }

void Transform::setPosition(Vector3 p) { setLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const {
    Quaternion q = m_localRotation;
    // Each ancestor is multiplied on the left, giving root * ... * parent * local.
    for (const Transform* t = m_parent; t; t = t->m_parent) q = t->m_localRotation * q;
    return q;
}

// World rotation is parent * local, so the parent's inverse on the left leaves the local part.
void Transform::setRotation(Quaternion q) { setLocalRotation(m_parent ? m_parent->rotation().inverse() * q : q); }

Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    // A plain product per axis that takes no account of rotations between the levels.
    for (const Transform* t = m_parent; t; t = t->m_parent) s = s.scale(t->m_localScale);
    return s;
}

} // namespace kelp
