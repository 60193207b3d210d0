/*
 * Lets an attached component answer with its object's name and transform, and destroys a single
 * component while its object lives on. The transform an object currently uses is refused, since
 * the object cannot do without it.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/Quarl.h"

namespace kelp {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const noexcept { return m_quarl ? m_quarl->transform() : nullptr; }

const std::string& Component::name() const noexcept { return m_quarl ? m_quarl->name() : Object::name(); }

void Component::setName(std::string name) {
    if (m_quarl) m_quarl->setName(std::move(name));
    else Object::setName(std::move(name));
}

void Component::destroyObject() {
    if (!alive()) return;
    if (m_quarl && m_quarl->transform() == this) {
        Log::Error(std::string("Destroying the ") + className() + " of '" + name() + "' is not allowed; destroy its object");
        return;
    }
    // removeComponent drops the object's reference, which may be the last one; without this one,
    // markDead could run on a freed component.
    Ref<Component> self(this);
    onDestroyed();
    if (m_quarl) m_quarl->removeComponent(this);
    markDead();
    Quarl::structureChanged();
}

} // namespace kelp
