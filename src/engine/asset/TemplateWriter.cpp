/*
 * Writes a live object tree as a template document. A first walk numbers all objects and
 * components, so that in the second walk a field can refer to one that comes later in the tree.
 * The registry's getters call back into write() for object references, which become local ids or
 * indices into the caller's list of outside objects.
 */
#include "engine/asset/TemplateWriter.h"

#include "engine/core/Log.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"

namespace kelp {

using json = nlohmann::json;

json TemplateWriter::Write(const Quarl& root, std::vector<Ref<Object>>& externals) {
    m_ids.clear();
    m_externals = &externals;
    assignIds(root);
    return writeObject(root);
}

void TemplateWriter::assignIds(const Quarl& q) {
    // Numbers follow the walk: a root with two listed components takes 1, the components 2 and 3,
    // and its first child 4.
    m_ids.emplace(&q, static_cast<int>(m_ids.size()) + 1);
    for (const auto& c : q.components()) m_ids.emplace(c.get(), static_cast<int>(m_ids.size()) + 1);
    for (const auto& child : q.transform()->children())
        if (isAlive(child)) assignIds(*child->quarl());
}

json TemplateWriter::write(const Object* o) {
    if (!isAlive(o)) return nullptr;
    if (auto it = m_ids.find(o); it != m_ids.end()) return json{{"ref", it->second}};
    // Earlier entries are not searched, so an outside object referenced twice takes two indices.
    m_externals->push_back(Ref<Object>(const_cast<Object*>(o)));
    return json{{"external", m_externals->size() - 1}};
}

json TemplateWriter::writeObject(const Quarl& q) {
    json o = json::object();
    o["id"] = m_ids.at(&q);
    o["name"] = q.name();
    o["active"] = q.activeSelf();
    o["layer"] = q.layer();
    o["tag"] = q.tag();
    json components = json::array();
    for (const auto& c : q.components()) {
        if (!isAlive(c)) continue;
        json entry = {{"type", c->className()}, {"id", m_ids.at(c.get())}};
        json fields = json::object();
        // Looked up by the component's runtime type, so fields of registered base classes are
        // written too.
        for (const FieldInfo* f : ComponentRegistry::instance().fieldsOf(c->type())) fields[f->name] = f->get(*c, *this);
        entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    o["components"] = std::move(components);
    json children = json::array();
    for (const auto& child : q.transform()->children())
        if (isAlive(child)) children.push_back(writeObject(*child->quarl()));
    o["children"] = std::move(children);
    return o;
}

} // namespace kelp
