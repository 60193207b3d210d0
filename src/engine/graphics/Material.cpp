/*
 * Builds materials from a shader, a shader name or a JSON document, and answers property reads by
 * layering the material's own values over the shader's defaults. A shader known by name is looked
 * up when first needed and cached. The property and keyword setters raise a version number that
 * users of the material can compare to notice changes. Reading a property may therefore trigger a
 * shader lookup, but does not change the version.
 */
#include "engine/graphics/Material.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Log.h"

namespace kelp {
namespace {

// Reads an array of minSize to 4 numbers. On failure `out` is left as it was.
bool readVector(const nlohmann::json& v, Vector4& out, size_t minSize) {
    if (!v.is_array() || v.size() < minSize || v.size() > 4) return false;
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        c[i] = v[i].get<float>();
    }
    // minSize also tells colours from vectors when the fourth number is missing: colour [1, 0, 0]
    // gets alpha 1, while vector [1, 2] becomes (1, 2, 0, 0).
    out = {c[0], c[1], c[2], v.size() == 4 ? c[3] : (minSize == 3 ? 1.f : 0.f)};
    return true;
}

// Applies one "member": {property: value} table with `apply`; false with `error` on a bad value.
template <class Fn>
bool readTable(const nlohmann::json& doc, const char* member, std::string* error, Fn&& apply) {
    // A missing table is not an error; it simply sets nothing.
    auto t = doc.find(member);
    if (t == doc.end()) return true;
    if (!t->is_object()) {
        if (error) *error = std::string("\"") + member + "\" must be an object";
        return false;
    }
    for (auto it = t->begin(); it != t->end(); ++it)
        if (!apply(it.key(), it.value())) {
            if (error) *error = std::string("bad value of \"") + it.key() + "\" in \"" + member + "\"";
            return false;
        }
    return true;
}

} // namespace

// The name is read twice before the shader is moved from. This depends on the base being
// initialised first and on m_shaderName being declared before m_shader.
Material::Material(Ref<Shader> shader)
    : Object(shader ? shader->name() : std::string()), m_shaderName(shader ? shader->name() : std::string()),
      m_shader(std::move(shader)) {}

Material::Material(std::string shaderName) : Object(shaderName), m_shaderName(std::move(shaderName)) {}

// The version is not copied, so the new material starts again at 1.
Material::Material(const Material& o)
    : Object(o.name()), m_shaderName(o.m_shaderName), m_shader(o.m_shader), m_keywords(o.m_keywords),
      m_values(o.m_values), m_renderQueue(o.m_renderQueue) {}

Ref<Material> Material::FromJson(std::string name, const nlohmann::json& doc, const TextureLookup& textures,
                                 std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return Ref<Material>();
    };
    if (!doc.is_object()) return fail("a material is a JSON object");
    auto shader = doc.find("shader");
    if (shader == doc.end() || !shader->is_string()) return fail("a material needs a \"shader\" name");
    // The shader is not looked up here, so a document may name one that is not registered yet. The
    // object is named after the shader at first, hence the setName that follows.
    Ref<Material> m = makeRef<Material>(shader->get<std::string>());
    m->setName(std::move(name));
    if (auto q = doc.find("renderQueue"); q != doc.end()) {
        if (!q->is_number_integer()) return fail("\"renderQueue\" must be an integer");
        m->m_renderQueue = q->get<int>();
    }
    if (auto k = doc.find("keywords"); k != doc.end()) {
        if (!k->is_array() || !std::all_of(k->begin(), k->end(), [](auto& s) { return s.is_string(); }))
            return fail("\"keywords\" must be an array of strings");
        // Going through EnableKeyword drops duplicates.
        for (auto& s : *k) m->EnableKeyword(s.get<std::string>());
    }
    PropertyBlock& v = m->m_values;
    // The tables are applied in this order and the first bad value stops the chain. Values already
    // set do not matter then, because the half-filled material is not returned. A property holds
    // one value, so a name found in two tables ends up with the later one: "colors" replaces
    // "floats".
    bool ok = readTable(doc, "floats", error, [&](const std::string& n, const nlohmann::json& x) {
                  // The comma expression turns the setter call into true, so the lambda fails only
                  // on a value of the wrong type.
                  return x.is_number() && (v.SetFloat(n, x.get<float>()), true);
              }) &&
              readTable(doc, "ints", error, [&](const std::string& n, const nlohmann::json& x) {
                  return x.is_number_integer() && (v.SetInt(n, x.get<int>()), true);
              }) &&
              readTable(doc, "colors", error, [&](const std::string& n, const nlohmann::json& x) {
                  Vector4 c;
                  return readVector(x, c, 3) && (v.SetColor(n, {c.x, c.y, c.z, c.w}), true);
              }) &&
              readTable(doc, "vectors", error, [&](const std::string& n, const nlohmann::json& x) {
                  Vector4 c;
                  return readVector(x, c, 2) && (v.SetVector(n, c), true);
              }) &&
              readTable(doc, "textures", error, [&](const std::string& n, const nlohmann::json& x) {
                  if (!x.is_string()) return false;
                  Ref<Texture> t = textures ? textures(x.get<std::string>()) : Ref<Texture>();
                  if (!t) Log::Warning("Material " + m->name() + ": texture " + x.get<std::string>() + " not found");
                  // A texture that was not found is still stored as an empty reference, so
                  // HasProperty reports the name as set.
                  v.SetTexture(n, std::move(t));
                  return true;
              });
    return ok ? m : Ref<Material>();
}

Shader* Material::shader() const {
    // Looks again whenever the cached shader is absent or destroyed, so a shader registered later
    // is picked up. An unknown name is searched for on each call.
    if (!isAlive(m_shader)) m_shader = m_shaderName.empty() ? nullptr : Shader::Find(m_shaderName);
    return m_shader.get();
}

void Material::setShader(Ref<Shader> shader) {
    // The name must be read before the shader is moved. An empty reference clears the name too, so
    // shader() will not find the old one again.
    m_shaderName = shader ? shader->name() : std::string();
    m_shader = std::move(shader);
    ++m_version;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) m_keywords.emplace_back(keyword);
    // Raised even when the keyword was already enabled.
    ++m_version;
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase(m_keywords, keyword);
    ++m_version;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
}

void Material::setShaderKeywords(std::vector<std::string> keywords) {
    m_keywords.clear();
    // A repeated keyword is kept once, at its first position.
    for (auto& k : keywords) EnableKeyword(k);
}

// The choice depends on the name alone, not on the kind of value. If the material holds a texture
// under "_Color", GetColor returns its own fallback and not the shader's default colour.
const PropertyBlock& Material::sourceOf(std::string_view name) const {
    // Static, so that the returned reference stays valid when there is no shader.
    static const PropertyBlock none;
    if (m_values.Has(name)) return m_values;
    Shader* s = shader();
    return s ? s->defaults() : none;
}

float Material::GetFloat(std::string_view name) const { return sourceOf(name).GetFloat(name); }
int Material::GetInt(std::string_view name) const { return sourceOf(name).GetInt(name); }
Color Material::GetColor(std::string_view name) const { return sourceOf(name).GetColor(name); }
Vector4 Material::GetVector(std::string_view name) const { return sourceOf(name).GetVector(name); }
// Reads only the material's own values, because the shader constructor stores no defaults for
// texture properties.
Texture* Material::GetTexture(std::string_view name) const { return m_values.GetTexture(name); }

void Material::SetFloat(std::string_view name, float value) { m_values.SetFloat(name, value); ++m_version; }
void Material::SetInt(std::string_view name, int value) { m_values.SetInt(name, value); ++m_version; }
void Material::SetColor(std::string_view name, Color value) { m_values.SetColor(name, value); ++m_version; }
void Material::SetVector(std::string_view name, Vector4 value) { m_values.SetVector(name, value); ++m_version; }
void Material::SetTexture(std::string_view name, Ref<Texture> value) {
    m_values.SetTexture(name, std::move(value));
    ++m_version;
}

bool Material::HasProperty(std::string_view name) const { return m_values.Has(name) || (shader() && shader()->HasProperty(name)); }

int Material::renderQueue() const {
    // Any negative value means that no queue was set here, so the shader decides. Without a shader
    // the geometry queue is used.
    if (m_renderQueue >= 0) return m_renderQueue;
    Shader* s = shader();
    return s ? s->renderQueue() : Shader::kGeometryQueue;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    // Only values and keywords are taken; the render queue of this material stays too.
    m_values = other.m_values;
    m_keywords = other.m_keywords;
    ++m_version;
}

} // namespace kelp
