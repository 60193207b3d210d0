/*
 * Stores one typed value per property name and converts between related kinds when reading.
 * Setters and Merge all go through set, while the typed getters go through find and fall back when
 * the name is missing or its kind does not fit.
 */
#include "engine/graphics/PropertyBlock.h"

namespace kelp {

const PropertyBlock::Value* PropertyBlock::find(std::string_view name) const {
    // The map's transparent comparison allows a search by string_view without building a string.
    auto it = m_values.find(name);
    return it == m_values.end() ? nullptr : &it->second;
}

void PropertyBlock::set(std::string_view name, Value value) {
    auto it = m_values.find(name);
    if (it == m_values.end()) m_values.emplace(std::string(name), std::move(value));
    else it->second = std::move(value);
}

void PropertyBlock::Remove(std::string_view name) {
    auto it = m_values.find(name);
    if (it != m_values.end()) m_values.erase(it);
}

float PropertyBlock::GetFloat(std::string_view name, float fallback) const {
    const Value* v = find(name);
    if (!v) return fallback;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return fallback;
}

int PropertyBlock::GetInt(std::string_view name, int fallback) const {
    const Value* v = find(name);
    if (!v) return fallback;
    if (auto* i = std::get_if<int>(v)) return *i;
    // The cast drops the fraction: 2.9 reads as 2 and -2.9 as -2.
    if (auto* f = std::get_if<float>(v)) return static_cast<int>(*f);
    return fallback;
}

Color PropertyBlock::GetColor(std::string_view name, Color fallback) const {
    const Value* v = find(name);
    if (!v) return fallback;
    if (auto* c = std::get_if<Color>(v)) return *c;
    // Components map by position: x, y, z, w to r, g, b, a.
    if (auto* q = std::get_if<Vector4>(v)) return {q->x, q->y, q->z, q->w};
    return fallback;
}

Vector4 PropertyBlock::GetVector(std::string_view name, Vector4 fallback) const {
    const Value* v = find(name);
    if (!v) return fallback;
    if (auto* q = std::get_if<Vector4>(v)) return *q;
    if (auto* c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
    return fallback;
}

Texture* PropertyBlock::GetTexture(std::string_view name) const {
    const Value* v = find(name);
    auto* t = v ? std::get_if<Ref<Texture>>(v) : nullptr;
    // The stored reference may outlive its texture, so it is checked on each read.
    return t && isAlive(*t) ? t->get() : nullptr;
}

void PropertyBlock::Merge(const PropertyBlock& other) {
    // Names that `other` lacks keep their values here.
    for (const auto& [name, value] : other.m_values) set(name, value);
}

} // namespace kelp
