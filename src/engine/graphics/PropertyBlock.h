// PropertyBlock: named shader property values (float, int, colour, vector, texture). A renderer
// keeps one as its per-renderer overrides; a material keeps one as its own values.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Texture.h"

namespace kelp {

class PropertyBlock {
public:
    using Value = std::variant<float, int, Color, Vector4, Ref<Texture>>;

    void SetFloat(std::string_view name, float value) { set(name, value); }
    void SetInt(std::string_view name, int value) { set(name, value); }
    void SetColor(std::string_view name, Color value) { set(name, value); }
    void SetVector(std::string_view name, Vector4 value) { set(name, value); }
    void SetTexture(std::string_view name, Ref<Texture> value) { set(name, std::move(value)); }

    // Reads convert between numbers (an int read as float and back) and between colour and
    // vector; a missing or other-kind property gives `fallback`.
    float GetFloat(std::string_view name, float fallback = 0) const;
    int GetInt(std::string_view name, int fallback = 0) const;
    Color GetColor(std::string_view name, Color fallback = Color::clear()) const;
    Vector4 GetVector(std::string_view name, Vector4 fallback = {}) const;
    // None for a missing property or a destroyed texture.
    Texture* GetTexture(std::string_view name) const;

    bool Has(std::string_view name) const { return find(name) != nullptr; }
    const Value* find(std::string_view name) const;
    void Remove(std::string_view name);
    void Clear() { m_values.clear(); }
    bool isEmpty() const noexcept { return m_values.empty(); }
    const std::map<std::string, Value, std::less<>>& values() const noexcept { return m_values; }

    // Copies every value of `other` over this block's values of the same names.
    void Merge(const PropertyBlock& other);

private:
    void set(std::string_view name, Value value);
    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace kelp
