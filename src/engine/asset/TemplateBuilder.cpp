/*
 * Builds a tree in two passes: createObject walks the document, makes objects and components,
 * notes their ids and queues each component with its "fields"; Build then sets the queued fields,
 * with read turning references into objects. Both passes run inside one deferred-awake scope,
 * whose last step switches inactive objects off. The queue and the id table hold raw pointers into
 * the tree and the document and are not cleared, so one builder serves one Build.
 */
#include "engine/asset/TemplateBuilder.h"

#include "engine/asset/TemplateLayers.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Runtime.h"

namespace kelp {
namespace {

using json = nlohmann::json;

// The kind of transform must be known when the object is created, before its components are added,
// hence this look ahead through the list.
bool wantsRect(const json& o) {
    auto cs = o.find("components");
    if (cs == o.end()) return false;
    for (const auto& c : *cs)
        if (c.value("type", "") == "RectTransform") return true;
    return false;
}

// The layer an object without "layer" takes: its parent's; a root the one the layer rules give
// (its canvas's), else its parent's; -1 for a root of the scene.
int inheritedLayer(const Transform* parent, bool isRoot) {
    if (!parent || !parent->quarl()) return -1;
    if (int rule = isRoot ? TemplateLayers::RootLayerUnder(parent) : -1; rule >= 0) return rule;
    return parent->quarl()->layer();
}

// Makes the same key as validateId in Template.cpp, so {"ref": 7} finds an entry whose id is "7".
std::string idOf(const json& id) { return id.is_string() ? id.get<std::string>() : std::to_string(id.get<int64_t>()); }

// The object itself when it fits, else its object or the first component of the type on it.
Object* fit(Object* o, const TypeInfo& expected) {
    // A null object is returned as it is. The id of an object in a field that expects a component
    // gives that component; the id of a component in a field that expects a Quarl gives its owner.
    if (!o || o->type().isA(expected)) return o;
    Quarl* q = as<Quarl>(o);
    if (!q)
        if (auto* c = as<Component>(o)) q = c->quarl();
    if (!q) return nullptr;
    if (q->type().isA(expected)) return q;
    return q->GetComponent(expected);
}

} // namespace

Ref<Quarl> TemplateBuilder::Build(Transform* parent) {
    const json& doc = m_source.document();
    Ref<Quarl> root;
    {
        Runtime::DeferAwakeScope defer;
        root = createObject(doc, parent, true);
        for (const Pending& p : m_pending) {
            m_current = &p;
            const std::string cls = p.component->className();
            const auto fields = ComponentRegistry::instance().fieldsOf(p.component->type());
            for (const FieldInfo* f : fields) {
                auto v = p.fields->find(f->name);
                if (v == p.fields->end()) continue;
                // An exception costs only this field: it is reported as a warning, and the
                // remaining fields are still set.
                try {
                    f->set(*p.component, *v, *this);
                } catch (const std::exception& e) {
                    report(LogType::Warning, "field " + cls + "." + f->name + ": " + e.what());
                }
            }
            // The loop above looks only for registered names, so a misspelt key would go unnoticed
            // without this second look from the document's side.
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                bool known = false;
                for (const FieldInfo* f : fields) known |= f->name == it.key();
                if (!known) report(LogType::Warning, cls + " has no field " + it.key());
            }
        }
        m_current = nullptr;
        // Inactive objects are switched off before the scope ends, so they do not wake.
        for (auto& [q, active] : m_active) q->SetActive(active);
    }
    // Runs after the scope has closed, so the layers are judged on the finished tree.
    if (root) checkLayers(*root);
    return root;
}

void TemplateBuilder::report(LogType type, const std::string& message) const {
    // The message text is the key, so two objects with the same name and the same fault produce
    // one log entry.
    if (m_source.firstReport(message)) Log::Write(type, "Template " + m_source.name() + ": " + message);
}

void TemplateBuilder::skipped(const std::string& what) {
    std::string where = m_current ? std::string(m_current->component->className()) + " on " + m_current->component->quarl()->name() + ": " : "";
    report(LogType::Error, where + what);
}

void TemplateBuilder::checkLayers(const Quarl& root) const {
    for (const std::string& warning : TemplateLayers::Unseen(root)) report(LogType::Warning, warning);
}

void TemplateBuilder::remember(const json& entry, Object* object) {
    if (auto id = entry.find("id"); id != entry.end()) m_ids[idOf(*id)] = object;
}

Ref<Quarl> TemplateBuilder::createObject(const json& o, Transform* parent, bool isRoot) {
    // A root without a name takes the template's, so the template "crate" gives "crate(Clone)"; a
    // nameless child is called "Object".
    std::string name = o.value("name", isRoot ? m_source.name() : std::string("Object"));
    if (isRoot) name += "(Clone)";
    Ref<Quarl> q = Quarl::Create(std::move(name), parent, wantsRect(o));
    remember(o, q.get());
    // Set before the children are made, because a child that names no layer copies its parent's at
    // that moment: a root on layer 5 passes 5 down until some object names another.
    if (auto l = o.find("layer"); l != o.end()) q->setLayer(l->get<int>());
    else if (int inherited = inheritedLayer(parent, isRoot); inherited >= 0) q->setLayer(inherited);
    if (auto t = o.find("tag"); t != o.end()) q->setTag(t->get<std::string>());
    if (auto a = o.find("active"); a != o.end() && !a->get<bool>()) m_active.emplace_back(q.get(), false);
    if (auto cs = o.find("components"); cs != o.end())
        for (const auto& c : *cs) addComponent(*q, c);
    if (auto ch = o.find("children"); ch != o.end())
        for (const auto& child : *ch) createObject(child, q->transform(), false);
    return q;
}

void TemplateBuilder::addComponent(Quarl& q, const json& c) {
    // Static, because m_pending keeps a pointer to it after this call returns.
    static const json kNoFields = json::object();
    // Indexing a const json needs the key to exist; Validate has ensured that for documents from
    // FromJson.
    const std::string& type = c["type"].get_ref<const std::string&>();
    auto fields = c.find("fields");
    const json* f = fields == c.end() ? &kNoFields : &*fields;
    Component* component = nullptr;
    // Both names mean the transform the object was created with, so nothing is added. Which kind
    // it is was settled by wantsRect.
    if (type == "Transform" || type == "RectTransform") {
        component = q.transform();
    } else if (const ComponentClass* cls = ComponentRegistry::instance().find(type); cls && cls->create) {
        component = q.AddComponent(cls->create());
    } else {
        // Also reached for a registered class that has no create function. The object stays, but a
        // reference to this component's id will fail in read.
        report(LogType::Error, "unknown component class " + type);
        return;
    }
    if (!component) return;
    remember(c, component);
    m_pending.push_back({component, f});
}

// Field setters receive the builder as their context for this. By then m_ids is complete, so a
// reference may point forward in the document. Null is a valid value; a malformed or unresolved
// "ref" or "asset" throws, and Build reports it against the field.
Ref<Object> TemplateBuilder::read(const json& v, const TypeInfo& expected) {
    if (v.is_null()) return nullptr;
    if (!v.is_object()) throw FieldError("expected a reference ({\"ref\": id} or {\"asset\": path}) or null");
    if (auto r = v.find("ref"); r != v.end() && (r->is_string() || r->is_number_integer())) {
        auto it = m_ids.find(idOf(*r));
        if (it == m_ids.end()) throw FieldError("no object or component has the id " + idOf(*r));
        Object* o = fit(it->second, expected);
        if (!o) throw FieldError("the object of id " + idOf(*r) + " has no " + expected.name);
        return Ref<Object>(o);
    }
    if (auto a = v.find("asset"); a != v.end() && a->is_string()) {
        Ref<Object> o = m_source.asset(a->get<std::string>(), &expected);
        if (!o) throw FieldError("asset " + a->get<std::string>() + " not found as " + expected.name);
        return o;
    }
    if (auto e = v.find("external"); e != v.end() && e->is_number_unsigned()) {
        size_t i = e->get<size_t>();
        const auto& ext = m_source.m_externals;
        // Unlike the other two kinds, an external that has died, has the wrong type or is out of
        // range gives null without a message.
        return i < ext.size() && isAlive(ext[i]) && ext[i]->type().isA(expected) ? ext[i] : nullptr;
    }
    throw FieldError("expected a reference ({\"ref\": id} or {\"asset\": path}) or null");
}

} // namespace kelp
