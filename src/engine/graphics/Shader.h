// Shader: a named description of the properties a material of it has (kind and default value)
// and its render queue. Shaders register by name; Find returns the newest live one of a name.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/graphics/PropertyBlock.h"

namespace kelp {

enum class ShaderPropertyType { Float, Int, Color, Vector, Texture };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;  // numbers in x; colours and vectors in x, y, z, w
};

class Shader : public Object {
    KELP_OBJECT(Shader, Object)
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    // Creates and registers a shader.
    static Ref<Shader> Create(std::string name, std::vector<ShaderProperty> properties = {},
                              int renderQueue = kGeometryQueue);
    // From a ".shader" document: {"name", "renderQueue", "properties": {name: {"type", "default"}}}.
    // None, with `error` set, when the document is not a shader.
    static Ref<Shader> FromJson(const nlohmann::json& doc, std::string* error);

    // The newest live shader of that name; built-in shaders are found too. None when unknown.
    static Shader* Find(std::string_view name);

    int renderQueue() const noexcept { return m_renderQueue; }
    const std::vector<ShaderProperty>& properties() const noexcept { return m_properties; }
    const ShaderProperty* property(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return property(name) != nullptr; }
    // Default values of every property, as a material of this shader starts.
    const PropertyBlock& defaults() const noexcept { return m_defaults; }

    // Forgets every registered shader except the built-in ones (tests).

private:
    friend struct ShaderRegistry;
    Shader(std::string name, std::vector<ShaderProperty> properties, int renderQueue);
    std::vector<ShaderProperty> m_properties;
    PropertyBlock m_defaults;
    int m_renderQueue;
};

} // namespace kelp
