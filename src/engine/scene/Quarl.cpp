/*
 * Builds scene objects, links them into the transform hierarchy, and handles their lookup,
 * activation and teardown. An object holds its components by reference, the transform at index 0,
 * and the tree is walked through the transforms' parent and child links. Objects created without a
 * live parent are handed to the Runtime as roots. The active state is cached per object and pushed
 * down from parent to child, while destruction runs children first. Loops that run component
 * callbacks work on copies of the lists, since a callback may change them.
 */
#include "engine/scene/Quarl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"

namespace kelp {

Quarl::Quarl(std::string name) : Object(std::move(name)) {}
Quarl::~Quarl() = default;

Ref<Quarl> Quarl::Create(std::string name, Transform* parent, bool rect) {
    Ref<Quarl> q(new Quarl(std::move(name)));
    Ref<Component> t = rect ? Ref<Component>(new RectTransform()) : Ref<Component>(new Transform());
    // The transform goes in before anything else, because attach takes the first component as the
    // transform and AddComponent later relies on it being at index 0.
    q->attach(t.get());
    if (parent && parent->alive()) {
        Transform* self = q->m_transform;
        parent->m_children.push_back(Ref<Transform>(self));
        self->m_parent = parent;
        self->markChanged();
        structureChanged();
        // Brings the cached state in line with the parent, so an object created under an inactive
        // parent is inactive too.
        q->updateActiveInHierarchy();
    } else {
        Runtime::instance().addRoot(q.get());
    }
    return q;
}

// The first component is cast to Transform without a check, so the caller must pass one. Unlike
// AddComponent, this neither calls onAttached nor registers a behaviour.
void Quarl::attach(Component* c) {
    m_components.push_back(Ref<Component>(c));
    c->m_quarl = Ref<Quarl>(this);
    if (!m_transform) {
        m_transform = static_cast<Transform*>(c);
        m_rectTransform = as<RectTransform>(c);
    }
}

Component* Quarl::AddComponent(Ref<Component> component) {
    if (!component || !alive()) return nullptr;
    if (component->quarl()) {
        Log::Error(std::string("A ") + component->className() + " is already attached to '" + component->name() + "'");
        return nullptr;
    }
    structureChanged();
    if (component->is<Transform>()) {
        auto* fresh = static_cast<Transform*>(component.get());
        // The one case let through is a RectTransform on an object with a plain Transform. Any
        // other transform is logged and the existing one is returned instead of null, so the
        // caller may get back a different component from the one passed in.
        if (!component->is<RectTransform>() || m_transform->is<RectTransform>()) {
            Log::Error("'" + name() + "' already has a " + m_transform->className());
            return m_transform;
        }
        // A RectTransform takes the place of the plain Transform, with its hierarchy.
        Transform* old = m_transform;
        // The parent's child list and m_components[0] both let go of the old transform below, yet
        // its position is still read at the end.
        Ref<Transform> keepOld(old);
        fresh->m_localRotation = old->m_localRotation;
        fresh->m_localScale = old->m_localScale;
        fresh->m_children = std::move(old->m_children);
        for (auto& c : fresh->m_children) c->m_parent = fresh;
        fresh->m_parent = old->m_parent;
        if (old->m_parent) {
            auto& s = old->m_parent->m_children;
            // Replacing in place keeps the object's position among its siblings.
            std::replace(s.begin(), s.end(), Ref<Transform>(old), Ref<Transform>(fresh));
        }
        old->m_parent = nullptr;
        m_components[0] = component;
        component->m_quarl = Ref<Quarl>(this);
        m_transform = fresh;
        m_rectTransform = static_cast<RectTransform*>(fresh);
        old->die();
        fresh->setLocalPosition(old->localPosition());
        return fresh;
    }
    m_components.push_back(component);
    component->m_quarl = Ref<Quarl>(this);
    // Runs once m_quarl is set and before the runtime registers the behaviour, so a Renderer is
    // already in its list by then.
    component->onAttached();
    if (auto* b = as<Behaviour>(component.get())) Runtime::instance().registerBehaviour(b);
    return component.get();
}

void Quarl::removeComponent(Component* c) {
    auto it = std::find(m_components.begin(), m_components.end(), c);
    if (it != m_components.end()) m_components.erase(it);
}

Component* Quarl::GetComponent(const TypeInfo& type) const {
    for (auto& c : m_components)
        if (c->type().isA(type)) return c.get();
    return nullptr;
}

std::vector<Component*> Quarl::GetComponents(const TypeInfo& type) const {
    std::vector<Component*> out;
    for (auto& c : m_components)
        if (c->type().isA(type)) out.push_back(c.get());
    return out;
}

Component* Quarl::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    // An inactive object ends the search of its whole branch, as its descendants are inactive in
    // the hierarchy as well.
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto* c = GetComponent(type)) return c;
    if (!m_transform) return nullptr;
    for (auto& child : m_transform->children())
        if (auto* c = child->quarl()->GetComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

std::vector<Component*> Quarl::GetComponentsInChildren(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    // A lambda cannot name itself, so it receives itself as a parameter to recurse. The order is
    // an object's own components first, then its children's.
    auto visit = [&](auto& self, const Quarl* q) -> void {
        if (!includeInactive && !q->m_activeInHierarchy) return;
        for (auto& c : q->m_components)
            if (c->type().isA(type)) out.push_back(c.get());
        if (q->m_transform)
            for (auto& child : q->m_transform->children()) self(self, child->quarl());
    };
    visit(visit, this);
    return out;
}

Component* Quarl::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
    for (const Transform* t = m_transform; t; t = t->parent()) {
        const Quarl* q = t->quarl();
        // Skips rather than stops: an object switched off by itself may still have an active
        // ancestor with the component.
        if (!includeInactive && !q->m_activeInHierarchy) continue;
        if (auto* c = q->GetComponent(type)) return c;
    }
    return nullptr;
}

void Quarl::SetActive(bool active) {
    if (!alive() || m_activeSelf == active) return;
    m_activeSelf = active;
    updateActiveInHierarchy();
}

void Quarl::updateActiveInHierarchy() {
    Transform* parent = m_transform ? m_transform->parent() : nullptr;
    // With SetActive(true) under an inactive parent, m_activeSelf becomes true but now stays
    // false, so the next line returns without callbacks. The object turns active later, when the
    // parent's own update reaches it.
    bool now = m_activeSelf && (!parent || parent->quarl()->m_activeInHierarchy);
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    // The callbacks may destroy this object; the reference keeps it valid for the alive check that
    // follows them.
    Ref<Quarl> keep(this);
    auto components = m_components;
    for (auto& c : components)
        if (auto* b = as<Behaviour>(c.get()); b && b->alive()) Runtime::instance().objectActivated(b, now);
    if (!alive() || !m_transform) return;
    auto children = m_transform->children();
    for (auto& child : children)
        if (child->alive()) child->quarl()->updateActiveInHierarchy();
}

void Quarl::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A layer must be from 0 to 31, not " + std::to_string(layer));
        return;
    }
    m_layer = layer;
}

void Quarl::setDontDestroyOnLoad(bool keep) {
    // Only roots are kept or dropped by a scene change; a child marks its root.
    Quarl* root = m_transform ? m_transform->root()->quarl() : this;
    root->m_dontDestroyOnLoad = keep;
}

// A leading slash restricts the first name to roots: "/A" finds a root A, while "A" is also looked
// for below the roots. With "A/B", A must be a root in either form and the rest goes to
// Transform::Find. If one root named A lacks an active B, the next root of that name is tried.
Quarl* Quarl::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    auto& roots = Runtime::instance().roots();
    bool rooted = path.front() == '/';
    if (rooted) path.remove_prefix(1);
    size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = path.substr(0, slash), rest = path.substr(slash + 1);
        for (auto& r : roots) {
            if (!r->m_activeInHierarchy || r->name() != first) continue;
            Transform* t = r->transform()->Find(rest);
            if (t && t->quarl()->m_activeInHierarchy) return t->quarl();
        }
        return nullptr;
    }
    // Depth first, parent before children, so an active match higher in a branch wins over a
    // deeper one.
    auto search = [&](auto& self, Quarl* q) -> Quarl* {
        if (!q->m_activeInHierarchy) return nullptr;
        if (q->name() == path) return q;
        if (rooted) return nullptr;
        for (auto& child : q->m_transform->children())
            if (Quarl* found = self(self, child->quarl())) return found;
        return nullptr;
    };
    for (auto& r : roots)
        if (Quarl* found = search(search, r.get())) return found;
    return nullptr;
}

void Quarl::destroyObject() {
    // m_destroying stops a second entry when an OnDestroy callback destroys the same object again
    // while it is still alive.
    if (m_destroying || !alive()) return;
    Ref<Quarl> keep(this);
    m_destroying = true;
    if (m_transform) {
        // Copied because a destroyed child detaches itself from the parent's list during the loop.
        auto children = m_transform->children();
        for (auto& child : children)
            if (child->alive()) child->quarl()->destroyObject();
    }
    auto components = m_components;
    for (auto& c : components)
        if (c->alive()) c->onDestroyed();
    if (m_transform) {
        if (m_transform->parent()) m_transform->detachFromParent();
        else Runtime::instance().removeRoot(this);
    }
    // Marked dead after the whole onDestroyed loop, so a component's OnDestroy can still reach its
    // siblings, those already notified included.
    for (auto& c : components) c->die();
    // Object and components refer to each other; emptying the list breaks that cycle so they can
    // be freed.
    m_components.clear();
    m_transform = nullptr;
    m_rectTransform = nullptr;
    markDead();
    structureChanged();
}

} // namespace kelp
