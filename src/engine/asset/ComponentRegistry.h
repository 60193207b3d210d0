// ComponentRegistry: component classes by name, each with a factory and its fields. A field
// has a setter from a JSON value and a getter to one, so templates build components by name
// and live trees serialise and clone. Fields of a registered base class apply to subclasses.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kelp {

// Turns references in field values into objects and back: {"ref": id} inside the tree,
// {"asset": path} for assets, {"external": n} for objects kept by a live clone, null for none.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual Ref<Object> read(const nlohmann::json& value, const TypeInfo& expected) = 0;
    virtual nlohmann::json write(const Object* object) = 0;
    // Reports an error in one part of a value that was left out while the rest was kept.
    virtual void skipped(const std::string& what) { (void)what; }
};

// Thrown by field codecs on a value of the wrong shape; the builder logs it and goes on.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> set;
    std::function<nlohmann::json(const Component&, FieldContext&)> get;
};

struct ComponentClass {
    std::string name;
    const TypeInfo* type = nullptr;
    std::function<Ref<Component>()> create;  // none for classes that cannot be added (Transform)
    std::vector<FieldInfo> fields;
};

// JSON forms of field values: numbers, true/false, strings, [x, y(, z(, w))] vectors and
// colours, [x, y, z, w] quaternions, references to objects.
template <class V, class = void>
struct FieldCodec;

template <class V>
    requires(std::is_arithmetic_v<V> || std::is_same_v<V, std::string>)
struct FieldCodec<V> {
    static V read(const nlohmann::json& j, FieldContext&) {
        bool ok = std::is_same_v<V, bool> ? j.is_boolean() : std::is_same_v<V, std::string> ? j.is_string() : j.is_number();
        if (!ok) throw FieldError("expected " + std::string(std::is_same_v<V, bool> ? "true or false" : std::is_same_v<V, std::string> ? "a string" : "a number"));
        return j.get<V>();
    }
    static nlohmann::json write(const V& v, FieldContext&) { return v; }
};

// Vectors, colours and quaternions as arrays of floats.
template <class V> struct FloatArray;
template <> struct FloatArray<Vector2> { static constexpr size_t n = 2; };
template <> struct FloatArray<Vector3> { static constexpr size_t n = 3; };
template <> struct FloatArray<Vector4> { static constexpr size_t n = 4; };
template <> struct FloatArray<Color> { static constexpr size_t n = 4; };
template <> struct FloatArray<Quaternion> { static constexpr size_t n = 4; };

template <class V>
    requires requires { FloatArray<V>::n; }
struct FieldCodec<V> {
    static constexpr size_t N = FloatArray<V>::n;
    static V read(const nlohmann::json& j, FieldContext&) {
        // Colours may leave out alpha (1); vectors may leave out trailing zeros.
        size_t min = std::is_same_v<V, Color> ? 3 : (std::is_same_v<V, Quaternion> ? 4 : 1);
        if (!j.is_array() || j.size() < min || j.size() > N) throw FieldError("expected an array of " + std::to_string(N) + " numbers");
        float f[4] = {0, 0, 0, std::is_same_v<V, Color> ? 1.f : 0.f};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) throw FieldError("expected numbers");
            f[i] = j[i].get<float>();
        }
        V v{};
        float* out = reinterpret_cast<float*>(&v);
        for (size_t i = 0; i < N; ++i) out[i] = f[i];
        return v;
    }
    static nlohmann::json write(const V& v, FieldContext&) {
        const float* f = reinterpret_cast<const float*>(&v);
        nlohmann::json a = nlohmann::json::array();
        for (size_t i = 0; i < N; ++i) a.push_back(f[i]);
        return a;
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static Ref<T> read(const nlohmann::json& j, FieldContext& c) { return as<T>(c.read(j, T::staticType())); }
    static nlohmann::json write(const Ref<T>& v, FieldContext& c) { return c.write(v.get()); }
};

template <class T>
    requires std::is_base_of_v<Object, T>
struct FieldCodec<T*> {
    static T* read(const nlohmann::json& j, FieldContext& c) { return as<T>(c.read(j, T::staticType()).get()); }
    static nlohmann::json write(T* v, FieldContext& c) { return c.write(v); }
};

// The component classes of the world: each module registers its own when the world is set up.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // Declares the fields of one class: field(name, getter, setter) with member functions
    // (or callables) of the class.
    template <class T>
    class Builder {
    public:
        explicit Builder(ComponentClass& c) : m_class(c) {}
        template <class G, class S>
        Builder& field(std::string name, G getter, S setter) {
            using V = std::decay_t<std::invoke_result_t<G, const T&>>;
            m_class.fields.push_back(
                {std::move(name),
                 [setter](Component& c, const nlohmann::json& j, FieldContext& ctx) {
                     std::invoke(setter, static_cast<T&>(c), FieldCodec<V>::read(j, ctx));
                 },
                 [getter](const Component& c, FieldContext& ctx) {
                     return FieldCodec<V>::write(std::invoke(getter, static_cast<const T&>(c)), ctx);
                 }});
            return *this;
        }

    private:
        ComponentClass& m_class;
    };

    // Registers (or extends) class T under its runtime class name. Creatable classes get a
    // factory; pass create = false for classes that are never added on their own.
    template <class T>
    Builder<T> add(bool create = true) {
        ComponentClass& c = entry(T::staticType());
        if constexpr (std::is_default_constructible_v<T>)
            if (create) c.create = [] { return Ref<Component>(new T()); };
        return Builder<T>(c);
    }

    const ComponentClass* find(std::string_view name) const;
    // Names of the registered classes, sorted.
    std::vector<std::string> names() const;
    // Registered fields of a type and its registered base classes, base classes first.
    std::vector<const FieldInfo*> fieldsOf(const TypeInfo& type) const;

private:
    friend class World;
    ComponentRegistry();
    ComponentClass& entry(const TypeInfo& type);
    std::map<std::string, ComponentClass, std::less<>> m_classes;
};

// Fields of the scene's own components: Transform, RectTransform, Behaviour.
void RegisterSceneComponents(ComponentRegistry& registry);

} // namespace kelp
