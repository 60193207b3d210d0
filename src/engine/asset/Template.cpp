/*
 * Checks template documents, gathers and resolves the assets they name, and hands the building of
 * trees to TemplateBuilder. FromJson validates first, because the later steps recurse and read
 * members without testing their types; FromObject takes the writer's output as it is and keeps the
 * outside objects in m_externals. Cloning a live object joins both halves: a temporary template is
 * written from it and instantiated at once.
 */
#include "engine/asset/Template.h"

#include <set>

#include "engine/asset/AssetKind.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/TemplateBuilder.h"
#include "engine/asset/TemplateWriter.h"
#include "engine/scene/Quarl.h"
#include "engine/graphics/Texture.h"

namespace kelp {
namespace {

using json = nlohmann::json;

// Collects the "asset" paths of every asset reference below `v`.
void collectAssets(const json& v, std::set<std::string>& out) {
    if (v.is_object()) {
        auto a = v.find("asset");
        // Only an object whose sole member is "asset" is a reference; {"asset": "a.png", "x": 1}
        // is walked as ordinary data and adds no path.
        if (a != v.end() && a->is_string() && v.size() == 1) {
            out.insert(a->get<std::string>());
            return;
        }
        for (const auto& item : v) collectAssets(item, out);
    } else if (v.is_array()) {
        for (const auto& item : v) collectAssets(item, out);
    }
}

std::string validateObject(const json& o, const std::string& where, std::set<std::string>& ids, int depth);

// True when no value lies more than `limit` levels below `doc`; iterative, so any document can
// be asked. Everything that walks a template afterwards may recurse.
bool nestsWithin(const json& doc, size_t limit) {
    // An explicit stack of values with their depth, the root at 0. With a limit of 2, [[[1]]] is
    // refused, because the 1 lies at depth 3.
    std::vector<std::pair<const json*, size_t>> pending{{&doc, 0}};
    while (!pending.empty()) {
        auto [v, depth] = pending.back();
        pending.pop_back();
        if (depth > limit) return false;
        if (v->is_structured())
            for (const auto& item : *v) pending.emplace_back(&item, depth + 1);
    }
    return true;
}

// Objects and components share one set of ids, and integers are compared by their text, so 7 and
// "7" clash. An entry without an id passes; nothing can refer to it.
std::string validateId(const json& o, const std::string& where, std::set<std::string>& ids) {
    auto id = o.find("id");
    if (id == o.end()) return {};
    if (!id->is_string() && !id->is_number_integer()) return where + ": \"id\" must be a string or an integer";
    std::string key = id->is_string() ? id->get<std::string>() : std::to_string(id->get<int64_t>());
    if (!ids.insert(key).second) return where + ": id \"" + key + "\" is used twice";
    return {};
}

std::string validateComponent(const json& c, const std::string& where, std::set<std::string>& ids) {
    if (!c.is_object()) return where + " is not an object";
    auto type = c.find("type");
    if (type == c.end() || !type->is_string() || type->get<std::string>().empty())
        return where + " needs a \"type\" (the component class)";
    if (auto f = c.find("fields"); f != c.end() && !f->is_object()) return where + ": \"fields\" must be an object";
    return validateId(c, where, ids);
}

std::string validateObject(const json& o, const std::string& where, std::set<std::string>& ids, int depth) {
    // The root has depth 0, so 257 objects may stand in one line of descent. Each step down adds
    // two JSON levels, the array and the object, so this limit is met well before kMaxNesting.
    if (depth > 256) return where + ": objects nest too deep";
    if (!o.is_object()) return where + " is not an object";
    if (auto n = o.find("name"); n != o.end() && !n->is_string()) return where + ": \"name\" must be a string";
    if (auto a = o.find("active"); a != o.end() && !a->is_boolean()) return where + ": \"active\" must be true or false";
    // The integer test comes first, so 3.0 is refused although it equals 3; 31 passes and 32 does
    // not.
    if (auto l = o.find("layer"); l != o.end() && !(l->is_number_integer() && *l >= 0 && *l < 32))
        return where + ": \"layer\" must be an integer from 0 to 31";
    if (auto t = o.find("tag"); t != o.end() && !t->is_string()) return where + ": \"tag\" must be a string";
    if (std::string e = validateId(o, where, ids); !e.empty()) return e;
    if (auto cs = o.find("components"); cs != o.end()) {
        if (!cs->is_array()) return where + ": \"components\" must be an array";
        for (size_t i = 0; i < cs->size(); ++i)
            if (std::string e = validateComponent((*cs)[i], where + ".components[" + std::to_string(i) + "]", ids); !e.empty())
                return e;
    }
    if (auto ch = o.find("children"); ch != o.end()) {
        if (!ch->is_array()) return where + ": \"children\" must be an array";
        // The location grows on the way down, so a fault can be reported at
        // "root.children[0].components[1]". The first one found ends the whole check.
        for (size_t i = 0; i < ch->size(); ++i)
            if (std::string e = validateObject((*ch)[i], where + ".children[" + std::to_string(i) + "]", ids, depth + 1); !e.empty())
                return e;
    }
    return {};
}

} // namespace

std::string Template::Validate(const json& doc) {
    // validateObject bounds only the chain of children; this also covers the values inside
    // "fields", which collectAssets descends into recursively.
    if (!nestsWithin(doc, kMaxNesting))
        return "root: values nest deeper than " + std::to_string(kMaxNesting) + " levels";
    std::set<std::string> ids;
    return validateObject(doc, "root", ids, 0);
}

std::vector<std::string> Template::AssetPaths(const json& doc) {
    std::set<std::string> paths;
    collectAssets(doc, paths);
    return {paths.begin(), paths.end()};
}

Ref<Template> Template::FromJson(std::string name, json doc, const Resolve& resolve, std::string* error) {
    if (std::string e = Validate(doc); !e.empty()) {
        if (error) *error = e;
        return nullptr;
    }
    Ref<Template> t(new Template(std::move(name), std::move(doc)));
    // Without a resolver m_assets stays empty, and asset() has to ask AssetResolver for each path.
    if (!resolve) return t;
    for (const std::string& path : AssetPaths(t->m_doc)) {
        // An image is asked for twice, once for its main object and once as Sprite. A path that
        // gives neither is left out of m_assets, so asset() can still look for it later.
        Ref<Object> main = resolve(path, nullptr);
        Ref<Object> sprite = KindOfAsset(path) == AssetKind::Image ? resolve(path, &Sprite::staticType()) : nullptr;
        if (main || sprite) t->m_assets.emplace(path, std::make_pair(std::move(main), std::move(sprite)));
    }
    return t;
}

// The sprite is tried before the main object, so an image asked for without an expected type gives
// its sprite. Objects destroyed since loading no longer fit, and the search then goes on to
// AssetResolver.
Ref<Object> Template::asset(const std::string& path, const TypeInfo* expected) const {
    auto fits = [&](const Ref<Object>& o) { return isAlive(o) && (!expected || o->type().isA(*expected)); };
    if (auto it = m_assets.find(path); it != m_assets.end()) {
        if (fits(it->second.second)) return it->second.second;
        if (fits(it->second.first)) return it->second.first;
    }
    Ref<Object> o = AssetResolver::Resolve(path, expected);
    return fits(o) ? o : nullptr;
}

Ref<Template> Template::FromObject(const Quarl& root) {
    std::vector<Ref<Object>> externals;
    json doc = TemplateWriter().Write(root, externals);
    Ref<Template> t(new Template(root.name(), std::move(doc)));
    t->m_externals = std::move(externals);
    return t;
}

Ref<Quarl> Template::Instantiate(Transform* parent) const { return TemplateBuilder(*this).Build(parent); }

Ref<Quarl> Template::Instantiate(const Quarl& original, Transform* parent) {
    if (!original.alive()) return nullptr;
    // The template is a temporary that lives to the end of this statement, which covers the whole
    // build; the builder holds a reference to it and pointers into its document.
    return FromObject(original)->Instantiate(parent);
}

} // namespace kelp
