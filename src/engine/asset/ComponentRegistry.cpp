/*
 * Stores component classes by type name in the current world; fieldsOf gathers the fields of a
 * whole inheritance chain from those entries.
 */
#include "engine/asset/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/World.h"

namespace kelp {

ComponentRegistry::ComponentRegistry() = default;

ComponentRegistry& ComponentRegistry::instance() { return World::current().get<ComponentRegistry>(); }

ComponentClass& ComponentRegistry::entry(const TypeInfo& type) {
    // Creates the entry on first use and returns the existing one later, so adding a class again
    // keeps its earlier fields.
    ComponentClass& c = m_classes[type.name];
    c.name = type.name;
    c.type = &type;
    return c;
}

const ComponentClass* ComponentRegistry::find(std::string_view name) const {
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, c] : m_classes) out.push_back(name);
    return out;
}

std::vector<const FieldInfo*> ComponentRegistry::fieldsOf(const TypeInfo& type) const {
    std::vector<const TypeInfo*> chain;
    // Collected from derived to base, then walked in reverse so base fields come first.
    // Unregistered classes in the chain are passed over.
    for (const TypeInfo* t = &type; t; t = t->base) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const ComponentClass* c = find((*it)->name); c && c->type == *it)
            for (const FieldInfo& f : c->fields) out.push_back(&f);
    return out;
}

} // namespace kelp
