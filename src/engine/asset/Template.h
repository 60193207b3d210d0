// Template: an object tree stored as a JSON document (a ".prefab" file): objects, their
// components and the components' fields by name, references inside the tree by local id and
// references to assets by asset path. Instantiate builds a new tree through the component
// registry. The format is described in docs/templates.md. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace kelp {

class Quarl;
class Transform;

class Template : public Object {
    KELP_OBJECT(Template, Object)
public:
    using Resolve = std::function<Ref<Object>(const std::string& assetPath, const TypeInfo* expected)>;

    // Checks the document's shape and resolves every asset path it names through `resolve`
    // (paths it cannot resolve now are asked of the installed AssetResolver at instantiation).
    // None, with `error` set, when the document is not a template.
    static Ref<Template> FromJson(std::string name, nlohmann::json doc, const Resolve& resolve, std::string* error);
    // The document of a live object tree, through the registered fields of its components.
    // Objects outside the tree (assets, other scene objects) are kept by reference, so the
    // result clones in memory; asset paths are not recovered.
    static Ref<Template> FromObject(const Quarl& root);

    // Asset paths the document references, sorted, each once.
    static std::vector<std::string> AssetPaths(const nlohmann::json& doc);
    // Empty when `doc` has the shape of a template, else the first fault found. Documents whose
    // values nest deeper than kMaxNesting levels are refused before anything recurses into them.
    static std::string Validate(const nlohmann::json& doc);
    static constexpr size_t kMaxNesting = 1024;

    const nlohmann::json& document() const noexcept { return m_doc; }

    // A new tree under `parent` (a root when none); the root is named "<name>(Clone)".
    // Unknown component classes are logged by name and skipped.
    Ref<Quarl> Instantiate(Transform* parent = nullptr) const;

    // Clones a live object: same tree, references inside it remapped, outside ones kept.
    static Ref<Quarl> Instantiate(const Quarl& original, Transform* parent = nullptr);

    // An asset referenced by the document; none when it cannot be found.
    Ref<Object> asset(const std::string& path, const TypeInfo* expected) const;

    // True the first time `message` is reported for this template: every clone repeats the
    // faults of its document, and authors need each one once.
    bool firstReport(const std::string& message) const { return m_reported.insert(message).second; }

private:
    friend class TemplateBuilder;
    Template(std::string name, nlohmann::json doc) : Object(std::move(name)), m_doc(std::move(doc)) {}
    nlohmann::json m_doc;
    // Resolved assets by path: the main object and, for images, the sprite.
    std::map<std::string, std::pair<Ref<Object>, Ref<Object>>, std::less<>> m_assets;
    // Objects outside the tree of a live original, by index ({"external": n}).
    std::vector<Ref<Object>> m_externals;
    mutable std::set<std::string> m_reported;
};

} // namespace kelp
