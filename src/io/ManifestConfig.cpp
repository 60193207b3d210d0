/*
 * Converts an archive list between JSON text and a map of shared records, and answers lookups by
 * name. FromJson fills a fresh object and returns it only after the last entry is read, so an
 * exception leaves the caller with no partial config. Records are held by pointer, so a change
 * made through the result of Get is seen by the next lookup and by ToJson.
 */
#include "io/ManifestConfig.h"

#include <algorithm>
#include <stdexcept>

#include "io/JsonRead.h"

namespace Framework::IO {

const std::vector<std::string> ManifestConfig::g_empty;

namespace {

constexpr const char* kWhat = "ManifestConfig";

std::shared_ptr<Manifest> readManifest(const std::string& key, const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error(std::string(kWhat) + ": archive \"" + key + "\" is not an object");
    auto m = std::make_shared<Manifest>();
    // The key is only the default for the name. FromJson files the record under the key even when
    // the text gives a different name.
    m->setName(JsonRead::String(j, "name", kWhat, key));
    m->setMD5(JsonRead::String(j, "MD5", kWhat));
    m->setSize(JsonRead::Int64(j, "size", kWhat));
    m->setContent(JsonRead::String(j, "content", kWhat));
    std::vector<std::string> deps;
    if (auto it = j.find("dependencies"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error(std::string(kWhat) + ": dependencies of \"" + key + "\" are not an array");
        for (const auto& d : *it) {
            if (!d.is_string()) throw std::runtime_error(std::string(kWhat) + ": a dependency of \"" + key + "\" is not a string");
            deps.push_back(d.get<std::string>());
        }
    }
    m->setDependencies(std::move(deps));
    return m;
}

} // namespace

ManifestConfig::ManifestConfig() { m_data.reserve(8192); }

std::shared_ptr<ManifestConfig> ManifestConfig::FromJson(std::string_view text) {
    nlohmann::json j = JsonRead::Object(text, kWhat);
    auto config = std::make_shared<ManifestConfig>();
    config->m_version = JsonRead::String(j, "version", kWhat);
    config->m_assetVersion = JsonRead::String(j, "assetVersion", kWhat);
    // The loop walks a reference into j or the shared empty object, so j has to live until it
    // ends.
    for (const auto& [key, value] : JsonRead::ObjectMember(j, "data", kWhat).items())
        config->m_data[key] = readManifest(key, value);
    return config;
}

std::string ManifestConfig::ToJson() const {
    // Sorting pointers to the keys avoids copying them. The sort is needed because the map has no
    // defined order, and equal contents should give equal text.
    std::vector<const std::string*> names;
    names.reserve(m_data.size());
    for (const auto& [name, m] : m_data) names.push_back(&name);
    std::sort(names.begin(), names.end(), [](auto* a, auto* b) { return *a < *b; });

    // ordered_json keeps insertion order, which preserves the sort above and the member order
    // below; plain json would order members by key and put assetVersion before version.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const std::string* name : names) {
        const Manifest& m = *m_data.at(*name);
        nlohmann::ordered_json e;
        e["name"] = m.name();
        e["MD5"] = m.MD5();
        e["size"] = m.size();
        e["dependencies"] = m.dependencies();
        e["content"] = m.content();
        data[*name] = std::move(e);
    }
    nlohmann::ordered_json out;
    out["version"] = m_version;
    out["assetVersion"] = m_assetVersion;
    out["data"] = std::move(data);
    return out.dump();
}

void ManifestConfig::Add(std::shared_ptr<Manifest> manifest) {
    if (!manifest) return;
    // The key is a copy of the name at this moment; a later setName on the record does not move
    // the entry.
    std::string name = manifest->name();
    m_data[std::move(name)] = std::move(manifest);
}

void ManifestConfig::Remove(const std::string& name) { m_data.erase(name); }

std::shared_ptr<Manifest> ManifestConfig::Get(const std::string& name) const {
    auto it = m_data.find(name);
    return it == m_data.end() ? nullptr : it->second;
}

const std::vector<std::string>& ManifestConfig::GetDependencies(const std::string& name) const {
    auto it = m_data.find(name);
    // Both branches refer to existing lists, so nothing is copied. The reference follows later
    // changes to the record and ends with it.
    return it == m_data.end() ? g_empty : it->second->dependencies();
}

bool ManifestConfig::Contains(const std::string& name) const { return m_data.contains(name); }

void ManifestConfig::Clear() {
    m_assetVersion.clear();
    m_data.clear();
}

} // namespace Framework::IO
