// TemplateWriter: the template document of a live object tree, read through the registered
// fields of its components. References inside the tree become local ids; objects outside it
// are kept in the template's externals. Internal to Template.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/asset/ComponentRegistry.h"

namespace kelp {

class Quarl;

class TemplateWriter : public FieldContext {
public:
    // The document of `root` and its descendants; `externals` receives outside objects.
    nlohmann::json Write(const Quarl& root, std::vector<Ref<Object>>& externals);

    Ref<Object> read(const nlohmann::json&, const TypeInfo&) override { return nullptr; }
    nlohmann::json write(const Object* object) override;

private:
    void assignIds(const Quarl& q);
    nlohmann::json writeObject(const Quarl& q);

    std::unordered_map<const Object*, int> m_ids;
    std::vector<Ref<Object>>* m_externals = nullptr;
};

} // namespace kelp
