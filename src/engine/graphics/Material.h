// Material: a shader with its keywords, property values and render queue. Copying a material
// (the copy constructor) makes a new, independent material with the same state.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/graphics/PropertyBlock.h"
#include "engine/graphics/Shader.h"

namespace kelp {

class Material : public Object {
    KELP_OBJECT(Material, Object)
public:
    using TextureLookup = std::function<Ref<Texture>(const std::string& assetPath)>;

    explicit Material(Ref<Shader> shader);
    // A shader known only by name (found later, or never: the material still keeps its values).
    explicit Material(std::string shaderName);
    Material(const Material& source);

    // From a ".mat" document: {"shader", "renderQueue", "keywords", "floats", "ints", "colors",
    // "vectors", "textures": {property: asset path}}. Texture paths go through `lookup`; one it
    // cannot find is logged and left empty. None, with `error` set, when the document is bad.
    static Ref<Material> FromJson(std::string name, const nlohmann::json& doc, const TextureLookup& lookup,
                                  std::string* error);

    // The shader, found by name when the material was made from a name. None when unknown.
    Shader* shader() const;
    void setShader(Ref<Shader> shader);
    const std::string& shaderName() const noexcept { return m_shaderName; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const noexcept { return m_keywords; }
    void setShaderKeywords(std::vector<std::string> keywords);

    // Values set on the material, else the shader's defaults, else zero / clear / none.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, Ref<Texture> value);
    // Set on the material or declared by its shader.
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(Ref<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    // The queue set on the material, or the shader's when it is -1 (the default).
    int renderQueue() const;
    void setRenderQueue(int queue) { m_renderQueue = queue; ++m_version; }

    // Takes every property value and keyword of `other`; the shader stays.
    void CopyPropertiesFromMaterial(const Material& other);
    const PropertyBlock& values() const noexcept { return m_values; }

    // Bumped on every change, so renderers can tell a stale batch.
    uint64_t version() const noexcept { return m_version; }

private:
    // The material's own values when it sets `name`, else the shader's defaults.
    const PropertyBlock& sourceOf(std::string_view name) const;
    std::string m_shaderName;
    mutable Ref<Shader> m_shader;
    std::vector<std::string> m_keywords;
    PropertyBlock m_values;
    int m_renderQueue = -1;
    uint64_t m_version = 1;
};

} // namespace kelp
