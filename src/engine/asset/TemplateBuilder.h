// TemplateBuilder: builds one object tree from a template document: objects first, then every
// component's fields (so references may point anywhere in the tree), with Awake deferred
// until all fields are set. Internal to Template.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/Template.h"
#include "engine/core/Log.h"

namespace kelp {

class TemplateBuilder : public FieldContext {
public:
    explicit TemplateBuilder(const Template& source) : m_source(source) {}

    // The new root under `parent`, named "<name>(Clone)"; none when the document has no root.
    Ref<Quarl> Build(Transform* parent);

    Ref<Object> read(const nlohmann::json& value, const TypeInfo& expected) override;
    nlohmann::json write(const Object*) override { return nullptr; }
    void skipped(const std::string& what) override;

private:
    struct Pending {
        Component* component;
        const nlohmann::json* fields;
    };
    Ref<Quarl> createObject(const nlohmann::json& o, Transform* parent, bool isRoot);
    void addComponent(Quarl& q, const nlohmann::json& c);
    void remember(const nlohmann::json& entry, Object* object);
    // Logs a fault of the document once per template.
    void report(LogType type, const std::string& message) const;
    // Warns, once per template, about objects on a layer the camera of their canvas never draws.
    void checkLayers(const Quarl& root) const;

    const Template& m_source;
    std::unordered_map<std::string, Object*> m_ids;
    std::vector<Pending> m_pending;
    const Pending* m_current = nullptr;  // whose fields are being set
    std::vector<std::pair<Quarl*, bool>> m_active;
};

} // namespace kelp
