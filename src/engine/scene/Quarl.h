// Quarl: a scene object. Owns its components (the first is always its Transform or
// RectTransform), its name, active flag, render layer and tag. Roots belong to the runtime's scene.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace kelp {

class RectTransform;

class Quarl : public Object {
    KELP_OBJECT(Quarl, Object)
public:
    // Creates an object in the running scene, under `parent` (or as a root), with a Transform,
    // or with a RectTransform when `rect` is set.
    static Ref<Quarl> Create(std::string name, Transform* parent = nullptr, bool rect = false);
    static Ref<Quarl> CreateUI(std::string name, Transform* parent = nullptr) { return Create(std::move(name), parent, true); }

    ~Quarl() override;

    Transform* transform() const noexcept { return m_transform; }
    // The transform as a RectTransform, or none.
    RectTransform* rectTransform() const noexcept { return m_rectTransform; }

    bool activeSelf() const noexcept { return m_activeSelf; }
    bool activeInHierarchy() const noexcept { return m_activeInHierarchy; }
    void SetActive(bool active);

    int layer() const noexcept { return m_layer; }
    void setLayer(int layer);
    const std::string& tag() const noexcept { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    // Kept across scene changes. Set on a child, it marks the child's root.
    bool dontDestroyOnLoad() const noexcept { return m_dontDestroyOnLoad; }
    void setDontDestroyOnLoad(bool keep);

    // Components.
    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(Ref<Component>(new T()))); }
    // Attaches a new component; a RectTransform replaces a plain Transform. Returns it.
    Component* AddComponent(Ref<Component> component);
    Component* GetComponent(const TypeInfo& type) const;
    template <class T> T* GetComponent() const { return static_cast<T*>(GetComponent(T::staticType())); }
    std::vector<Component*> GetComponents(const TypeInfo& type) const;
    template <class T> std::vector<T*> GetComponents() const { return cast<T>(GetComponents(T::staticType())); }
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<Component*> GetComponentsInChildren(const TypeInfo& type, bool includeInactive = false) const;
    Component* GetComponentInParent(const TypeInfo& type, bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::staticType(), includeInactive));
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return cast<T>(GetComponentsInChildren(T::staticType(), includeInactive));
    }
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInParent(T::staticType(), includeInactive));
    }
    const std::vector<Ref<Component>>& components() const noexcept { return m_components; }

    // Grows whenever an object gets a new parent, a component is added or destroyed, an object
    // is destroyed or a behaviour is enabled or disabled (for caches of what those decide).
    static uint64_t structureVersion() noexcept { return s_structureVersion; }

    // Finds an active object by name or by a '/'-separated path from a root.
    static Quarl* Find(std::string_view path);

    // Destroys the object, its components and its children at once.
    void destroyObject() override;

private:
    friend class Component;
    friend class Transform;
    friend class Runtime;
    friend class Behaviour;
    explicit Quarl(std::string name);
    template <class T> static std::vector<T*> cast(const std::vector<Component*>& v) {
        std::vector<T*> out;
        out.reserve(v.size());
        for (auto* c : v) out.push_back(static_cast<T*>(c));
        return out;
    }
    static void structureChanged() noexcept { ++s_structureVersion; }
    void updateActiveInHierarchy();
    void attach(Component* c);
    void removeComponent(Component* c);

    std::vector<Ref<Component>> m_components;
    Transform* m_transform = nullptr;
    RectTransform* m_rectTransform = nullptr;   // m_transform when it is a RectTransform
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_dontDestroyOnLoad = false;
    bool m_destroying = false;
    static inline uint64_t s_structureVersion = 1;
};

// Component templates that need Quarl.
template <class T> T* Component::GetComponent() const { return m_quarl ? m_quarl->GetComponent<T>() : nullptr; }
template <class T> T* Component::GetComponentInParent(bool inc) const { return m_quarl ? m_quarl->GetComponentInParent<T>(inc) : nullptr; }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return m_quarl ? m_quarl->GetComponentInChildren<T>(inc) : nullptr; }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return m_quarl ? m_quarl->GetComponentsInChildren<T>(inc) : std::vector<T*>{};
}

} // namespace kelp
