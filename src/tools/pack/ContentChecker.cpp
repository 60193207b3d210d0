#include "tools/pack/ContentChecker.h"

#include <algorithm>
#include <optional>

#include "engine/asset/ComponentRegistry.h"
#include "engine/core/JsonText.h"
#include "engine/core/World.h"
#include "engine/lua/Syntax.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "shell/Shell.h"
#include "tools/pack/PlannedAssets.h"

namespace kelp::tools {
namespace {

using json = nlohmann::json;

std::string idOf(const json& id) { return id.is_string() ? id.get<std::string>() : std::to_string(id.get<int64_t>()); }

void collectIds(const json& v, std::set<std::string>& out) {
    if (v.is_object()) {
        if (auto id = v.find("id"); id != v.end() && (id->is_string() || id->is_number_integer())) out.insert(idOf(*id));
        for (const auto& item : v) collectIds(item, out);
    } else if (v.is_array()) {
        for (const auto& item : v) collectIds(item, out);
    }
}

size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// " (did you mean X?)" for the closest of `names` within a few edits, else "".
std::string suggestion(const std::string& got, const std::vector<std::string>& names) {
    std::string best;
    size_t bestDistance = std::max<size_t>(2, got.size() / 3) + 1;
    for (const std::string& n : names)
        if (size_t d = editDistance(got, n); d < bestDistance) bestDistance = d, best = n;
    return best.empty() ? "" : " (did you mean " + best + "?)";
}

// Field values read as the runtime reads them, with references to objects checked against the
// template's ids instead of being resolved.
class CheckContext : public FieldContext {
public:
    CheckContext(const std::set<std::string>& ids, std::vector<std::string>& skipped) : m_ids(ids), m_skipped(skipped) {}
    Ref<Object> read(const json& v, const TypeInfo&) override {
        if (v.is_null()) return nullptr;
        if (v.is_object()) {
            if (auto r = v.find("ref"); r != v.end() && (r->is_string() || r->is_number_integer())) {
                if (!m_ids.count(idOf(*r))) throw FieldError("no object or component has the id " + idOf(*r));
                return nullptr;
            }
            // Asset paths are checked by the plan, which refuses missing ones.
            if (auto a = v.find("asset"); a != v.end() && a->is_string()) return nullptr;
        }
        throw FieldError("expected a reference ({\"ref\": id} or {\"asset\": path}) or null");
    }
    json write(const Object*) override { return nullptr; }
    void skipped(const std::string& what) override { m_skipped.push_back(what); }

private:
    const std::set<std::string>& m_ids;
    std::vector<std::string>& m_skipped;
};

} // namespace

ContentChecker::ContentChecker(const Packer& packer) : m_packer(packer) {}

std::vector<std::string> ContentChecker::Check() {
    // The classes templates may name are those a run's world registers: the live world's, or
    // those of a world made for the check.
    std::optional<Framework::Shell> world;
    if (!World::find()) world.emplace();
    m_problems.clear();
    // Decoded objects go before a world made for the check.
    PlannedAssets planned(m_packer);
    std::vector<const PackedAsset*> order;
    for (const auto& [archive, assets] : m_packer.archives())
        for (const PackedAsset& a : assets) order.push_back(&a);
    std::sort(order.begin(), order.end(), [](const PackedAsset* x, const PackedAsset* y) { return x->source < y->source; });
    for (const PackedAsset* a : order) checkAsset(*a, planned);
    return m_problems;
}

void ContentChecker::checkAsset(const PackedAsset& a, PlannedAssets& planned) {
    if (a.spriteSettings) return;  // read with its image
    if (ToLowerAscii(a.source).ends_with(".lua")) {
        std::string source(a.bytes.size(), '\0');
        std::transform(a.bytes.begin(), a.bytes.end(), source.begin(), [](uint8_t b) { return char(255 - b); });
        if (std::string e = lua::SyntaxError(source, "@" + a.source); !e.empty()) m_problems.push_back(e);
        return;
    }
    if (a.kind == AssetKind::Template) {
        std::string why;
        json doc = ParseJsonText(a.bytes, why);
        if (!doc.is_discarded()) checkTemplate(a, doc);
        return;  // a document that does not parse is refused by the plan already
    }
    if (a.kind == AssetKind::Text) return;
    std::string error;
    if (!planned.Decode(a, error).main) m_problems.push_back(a.source + ": the runtime would refuse it: " + (error.empty() ? "it does not decode" : error));
}

void ContentChecker::checkTemplate(const PackedAsset& a, const json& doc) {
    std::set<std::string> ids;
    collectIds(doc, ids);
    if (doc.is_object()) checkObject(a, doc, "root", ids);
}

void ContentChecker::checkObject(const PackedAsset& a, const json& o, const std::string& where, const std::set<std::string>& ids) {
    if (!o.is_object()) return;
    std::string here = where + (o.contains("name") && o["name"].is_string() ? " (" + o["name"].get<std::string>() + ")" : "");
    if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
        for (const json& c : *cs) checkComponent(a, c, here, ids);
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (size_t i = 0; i < ch->size(); ++i) checkObject(a, (*ch)[i], where + ".children[" + std::to_string(i) + "]", ids);
}

void ContentChecker::checkComponent(const PackedAsset& a, const json& c, const std::string& where, const std::set<std::string>& ids) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return;
    const std::string type = c["type"].get<std::string>();
    const ComponentRegistry& registry = ComponentRegistry::instance();
    const ComponentClass* cls = registry.find(type);
    bool transform = type == "Transform" || type == "RectTransform";
    if (!cls || (!cls->create && !transform)) {
        m_problems.push_back(a.source + ": " + where + ": unknown component class " + type + suggestion(type, registry.names()));
        return;
    }
    auto fields = c.find("fields");
    if (fields == c.end() || !fields->is_object()) return;
    // Values are read into a scratch component, as the runtime reads them, then it is dropped.
    std::vector<std::string> skipped;
    CheckContext context(ids, skipped);
    Runtime::DeferAwakeScope noAwake;
    Ref<Quarl> scratch = Quarl::Create("content check", nullptr, type == "RectTransform");
    Component* component = transform ? scratch->transform() : scratch->AddComponent(cls->create());
    std::vector<const FieldInfo*> known = registry.fieldsOf(*cls->type);
    std::vector<std::string> knownNames;
    for (const FieldInfo* f : known) knownNames.push_back(f->name);
    for (auto it = fields->begin(); it != fields->end(); ++it) {
        auto f = std::find_if(known.begin(), known.end(), [&](const FieldInfo* k) { return k->name == it.key(); });
        if (f == known.end()) {
            m_problems.push_back(a.source + ": " + where + ": " + type + " has no field " + it.key() + suggestion(it.key(), knownNames));
            continue;
        }
        try {
            if (component) (*f)->set(*component, *it, context);
        } catch (const std::exception& e) {
            m_problems.push_back(a.source + ": " + where + ": field " + type + "." + it.key() + ": " + e.what());
        }
    }
    for (const std::string& s : skipped) m_problems.push_back(a.source + ": " + where + ": " + type + ": " + s);
    DestroyImmediate(scratch.get());
}

} // namespace kelp::tools
