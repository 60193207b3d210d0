/*
 * Builds shaders from code or from JSON and keeps them in a per-world list that lookups search
 * from the back. FromJson checks a document, turns it into a name, a queue and a property list,
 * and hands these to Create, which makes the shader and appends it. The constructor derives the
 * default PropertyBlock from the property list. The engine's own shaders go in when the registry
 * is built, so one created later under the same name takes precedence in Find.
 */
#include "engine/graphics/Shader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/World.h"

namespace kelp {
namespace {

// The engine's own shaders: default UI and sprite drawing with stencil state.
std::vector<ShaderProperty> stencilledProperties() {
    using T = ShaderPropertyType;
    return {
        {"_MainTex", T::Texture, {}},         {"_Color", T::Color, {1, 1, 1, 1}},
        {"_StencilComp", T::Float, {8, 0, 0, 0}}, {"_Stencil", T::Float, {}},
        {"_StencilOp", T::Float, {}},         {"_StencilWriteMask", T::Float, {255, 0, 0, 0}},
        {"_StencilReadMask", T::Float, {255, 0, 0, 0}}, {"_ColorMask", T::Float, {15, 0, 0, 0}},
    };
}

} // namespace

// Shaders by registration order, the engine's own first; a world state.
struct ShaderRegistry {
    std::vector<Ref<Shader>> shaders;
    ShaderRegistry() {
        // Calls the constructor directly, since Create would ask for the registry that is still
        // being built here.
        for (const char* name : {"UI/Default", "UI/Default Font", "Sprites/Default"})
            shaders.emplace_back(new Shader(name, stencilledProperties(), Shader::kTransparentQueue));
    }
};

namespace {

ShaderRegistry& registry() { return World::current().get<ShaderRegistry>(); }

// Names match exactly, case included. "range" is stored as a plain Float, and `out` stays
// untouched for an unknown name.
bool parseType(const std::string& s, ShaderPropertyType& out) {
    static const std::pair<const char*, ShaderPropertyType> names[] = {
        {"float", ShaderPropertyType::Float},   {"range", ShaderPropertyType::Float},
        {"int", ShaderPropertyType::Int},       {"color", ShaderPropertyType::Color},
        {"vector", ShaderPropertyType::Vector}, {"texture", ShaderPropertyType::Texture}};
    for (auto& [n, t] : names)
        if (s == n) { out = t; return true; }
    return false;
}

// A bare number goes to x. An array fills from x on and leaves the rest 0, so [0.5, 1] gives (0.5,
// 1, 0, 0) and [] gives zeros. `out` is written only on success.
bool parseDefault(const nlohmann::json& v, Vector4& out) {
    if (v.is_number()) { out = {v.get<float>(), 0, 0, 0}; return true; }
    if (!v.is_array() || v.size() > 4) return false;
    float c[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

} // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue)
    : Object(std::move(name)), m_properties(std::move(properties)), m_renderQueue(renderQueue) {
    // Reads m_properties, as the parameter has been moved from by now. An Int default drops its
    // fraction (2.7 becomes 2). Textures get no entry, so they are listed in properties() but
    // absent from defaults().
    for (const auto& p : m_properties) {
        const Vector4& d = p.defaultValue;
        switch (p.type) {
        case ShaderPropertyType::Float: m_defaults.SetFloat(p.name, d.x); break;
        case ShaderPropertyType::Int: m_defaults.SetInt(p.name, static_cast<int>(d.x)); break;
        case ShaderPropertyType::Color: m_defaults.SetColor(p.name, {d.x, d.y, d.z, d.w}); break;
        case ShaderPropertyType::Vector: m_defaults.SetVector(p.name, d); break;
        case ShaderPropertyType::Texture: break;
        }
    }
}

Ref<Shader> Shader::Create(std::string name, std::vector<ShaderProperty> properties, int renderQueue) {
    Ref<Shader> s(new Shader(std::move(name), std::move(properties), renderQueue));
    auto& list = registry().shaders;
    // Drops destroyed shaders on each registration, which keeps the list from growing with dead
    // entries. Find still tests each one, because a shader may die after this.
    std::erase_if(list, [](const Ref<Shader>& r) { return !isAlive(r); });
    list.push_back(s);
    return s;
}

// Nothing is registered until the whole document has passed, because every failure returns before
// Create.
Ref<Shader> Shader::FromJson(const nlohmann::json& doc, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return Ref<Shader>();
    };
    if (!doc.is_object()) return fail("a shader is a JSON object");
    auto name = doc.find("name");
    if (name == doc.end() || !name->is_string() || name->get<std::string>().empty())
        return fail("a shader needs a \"name\"");
    int queue = kGeometryQueue;
    if (auto q = doc.find("renderQueue"); q != doc.end()) {
        // A number written with a fraction, such as 3000.0, is refused too.
        if (!q->is_number_integer()) return fail("\"renderQueue\" must be an integer");
        queue = q->get<int>();
    }
    std::vector<ShaderProperty> props;
    if (auto p = doc.find("properties"); p != doc.end()) {
        if (!p->is_object()) return fail("\"properties\" must be an object");
        // The JSON library iterates objects in key order, so properties end up sorted by name and
        // not as written in the document.
        for (auto it = p->begin(); it != p->end(); ++it) {
            ShaderProperty prop{it.key(), ShaderPropertyType::Float, {}};
            const auto& v = it.value();
            // Using end() for a value that is not an object lets the next test report it the same
            // way as a missing "type".
            auto type = v.is_object() ? v.find("type") : v.end();
            if (type == v.end() || !type->is_string() || !parseType(type->get<std::string>(), prop.type))
                return fail("property \"" + it.key() + "\" needs a \"type\" of float, range, int, color, vector or texture");
            // A texture's "default" is ignored whatever it holds; other kinds may leave it out and
            // keep the initial value.
            if (auto d = v.find("default"); d != v.end() && prop.type != ShaderPropertyType::Texture &&
                                            !parseDefault(*d, prop.defaultValue))
                return fail("property \"" + it.key() + "\" has a bad \"default\"");
            props.push_back(std::move(prop));
        }
    }
    return Create(name->get<std::string>(), std::move(props), queue);
}

// Walks backwards so the latest registration wins. Once that shader is destroyed, an older live
// one of the same name is found again.
Shader* Shader::Find(std::string_view name) {
    const auto& list = registry().shaders;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (isAlive(*it) && (*it)->name() == name) return it->get();
    return nullptr;
}

// The pointer leads into this shader's own list, so it must not outlive the shader. If a name
// occurs twice, the first entry is returned.
const ShaderProperty* Shader::property(std::string_view name) const {
    auto it = std::find_if(m_properties.begin(), m_properties.end(), [&](const ShaderProperty& p) { return p.name == name; });
    return it == m_properties.end() ? nullptr : &*it;
}

} // namespace kelp
