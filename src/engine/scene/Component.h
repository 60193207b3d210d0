// Component: a piece of behaviour or data attached to one scene object (Quarl). The component's
// name is its object's name; it dies with its object.
#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace kelp {

class Quarl;
class Transform;

class Component : public Object {
    KELP_OBJECT(Component, Object)
public:
    Component();
    ~Component() override;

    // The owning object; none before attachment. Stays set (dead) after destruction.
    Quarl* quarl() const noexcept { return m_quarl.get(); }
    Transform* transform() const noexcept;

    const std::string& name() const noexcept override;
    void setName(std::string name) override;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Destroys this component alone (not its object) at once.
    void destroyObject() override;

protected:
    // Called once the component is part of a live scene (see Behaviour for the frame callbacks).
    virtual void onAttached() {}
    // Called when the component or its object is destroyed, before it is marked dead.
    virtual void onDestroyed() {}

private:
    friend class Quarl;
    void die() noexcept { markDead(); }
    Ref<Quarl> m_quarl;
};

} // namespace kelp
