// Binding: registration of C++ classes for scripts. One registration table per class:
//
//     lua::Class<Quarl>(lua, "Engine.Quarl", "A scene object.")
//         .method<&Quarl::SetActive>("SetActive", "Activates or deactivates the object.")
//         .property<&Quarl::name, &Quarl::setName>("name", "The object's name.")
//         .function<&Quarl::Find>("Find", "The first active object with this name.");
//
// Methods, properties, static functions and static properties become Lua closures whose only
// upvalue names the member (for messages and docs). Every generated function converts its
// arguments, calls the C++ code inside a protected scope and raises any error after that scope.
// A derived class's instances find their bases' members through the TypeInfo chain.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/Stack.h"
#include "engine/lua/State.h"

namespace kelp::lua {

namespace detail {

template <class T> struct ObjectOf { using type = void; };
template <class T> struct ObjectOf<T&> { using type = std::remove_const_t<T>; };
template <class T> struct ObjectOf<T*> { using type = std::remove_const_t<T>; };
template <class T> struct ObjectOf<Ref<T>> { using type = T; };
template <class P> using ObjectOfT = typename ObjectOf<std::conditional_t<std::is_reference_v<P>, P, std::remove_cv_t<P>>>::type;

// The object at slot 1 as the receiver of a member: raises the "destroyed" or "bad self" error.
Object* checkSelf(lua_State* L, const TypeInfo& type);

// How a C++ parameter is read from the stack.
template <class P, class = void>
struct Arg {
    using D = std::remove_cvref_t<P>;
    using Stored = D;
    static constexpr int consumes = 1;
    static Stored get(lua_State* L, int i) { return Convert<D>::get(L, i); }
    static bool is(lua_State* L, int i) noexcept { return Convert<D>::is(L, i); }
    static std::string name() { return Convert<D>::name(); }
};

// Copies a short text front to back in 16, 8, 4, 2 and 1 byte pieces, so that a callee reading
// the copy right away is served from these stores (libc ends a short copy with overlapping
// stores, which stall the reads that span them). Long texts go through memcpy.
inline void copyText(char* to, std::string_view from) {
    size_t n = from.size(), i = 0;
    if (n > 64) {
        std::memcpy(to, from.data(), n);
        return;
    }
    for (; i + 16 <= n; i += 16) std::memcpy(to + i, from.data() + i, 16);
    for (size_t piece : {8, 4, 2, 1}) {
        if (n - i < piece) continue;
        std::memcpy(to + i, from.data() + i, piece);
        i += piece;
    }
}

// A `const std::string&` parameter reads into a string the VM lends for the call.
class LentString {
public:
    // Lends the string before reading the argument at `index`, so finding it overlaps the read.
    LentString(lua_State* L, int index) : m_vm(&VmData::of(L)), m_text(&m_vm->lendString()) {
        try {
            std::string_view text = detail::toStringArg(L, index);
            m_text->resize(text.size());
            copyText(m_text->data(), text);
        } catch (...) {
            m_vm->endLend();
            throw;
        }
    }
    LentString(LentString&& other) noexcept : m_vm(std::exchange(other.m_vm, nullptr)), m_text(other.m_text) {}
    LentString& operator=(LentString&&) = delete;
    ~LentString() {
        if (m_vm) m_vm->endLend();
    }
    operator const std::string&() const noexcept { return *m_text; }

private:
    VmData* m_vm;
    std::string* m_text;
};

template <>
struct Arg<const std::string&> {
    using Stored = LentString;
    static constexpr int consumes = 1;
    static Stored get(lua_State* L, int i) { return LentString(L, i); }
    static bool is(lua_State* L, int i) noexcept { return Convert<std::string>::is(L, i); }
    static std::string name() { return Convert<std::string>::name(); }
};

// An object reference parameter requires a live object.
template <class P>
struct Arg<P, std::enable_if_t<std::is_lvalue_reference_v<P> && std::is_base_of_v<Object, std::remove_cvref_t<P>>>> {
    using T = std::remove_cvref_t<P>;
    using Stored = std::reference_wrapper<T>;
    static constexpr int consumes = 1;
    static Stored get(lua_State* L, int i) {
        T* p = Convert<T*>::get(L, i);
        if (!p) throw TypeError(L, i, T::staticType().name);
        if (!p->alive()) throw TypeError(i, T::staticType().name, std::string("destroyed ") + p->className());
        return *p;
    }
    static bool is(lua_State* L, int i) noexcept { return !lua_isnoneornil(L, i) && Convert<T*>::is(L, i); }
    static std::string name() { return T::staticType().name; }
};

// The calling thread, taking no argument.
template <>
struct Arg<lua_State*> {
    using Stored = lua_State*;
    static constexpr int consumes = 0;
    static Stored get(lua_State* L, int) noexcept { return L; }
    static bool is(lua_State*, int) noexcept { return true; }
    static std::string name() { return {}; }
};

// The rest of the arguments.
template <class P>
struct Arg<P, std::enable_if_t<std::is_same_v<std::remove_cvref_t<P>, Varargs>>> {
    using Stored = Varargs;
    static constexpr int consumes = -1;
    static Stored get(lua_State* L, int i) {
        Varargs out;
        for (int top = lua_gettop(L); i <= top; ++i) out.push_back(Value::fromStack(L, i));
        return out;
    }
    static bool is(lua_State*, int) noexcept { return true; }
    static std::string name() { return "..."; }
};

// The receiver of a method: checked as a live object of its class.
template <class P>
struct SelfArg {
    using T = ObjectOfT<P>;
    static_assert(std::is_base_of_v<Object, T>, "the first parameter of a method is its object");
    using Stored = std::conditional_t<std::is_lvalue_reference_v<P>, std::reference_wrapper<T>,
                                      std::conditional_t<std::is_pointer_v<std::remove_cv_t<P>>, T*, Ref<T>>>;
    static constexpr int consumes = 1;
    static Stored get(lua_State* L, int) {
        T* p = static_cast<T*>(checkSelf(L, T::staticType()));
        if constexpr (std::is_lvalue_reference_v<P>) return std::ref(*p);
        else return Stored(p);
    }
    static bool is(lua_State* L, int i) noexcept { return Convert<T*>::is(L, i) && !lua_isnoneornil(L, i); }
    static std::string name() { return T::staticType().name; }
};

template <class... P> struct TypeList {};

// Signature of a callable: member function pointers take their class as first parameter.
template <class F> struct Signature;
template <class R, class... P> struct Signature<R (*)(P...)> { using Ret = R; using Params = TypeList<P...>; };
template <class R, class... P> struct Signature<R (*)(P...) noexcept> : Signature<R (*)(P...)> {};
template <class R, class C, class... P> struct Signature<R (C::*)(P...)> { using Ret = R; using Params = TypeList<C&, P...>; };
template <class R, class C, class... P> struct Signature<R (C::*)(P...) const> { using Ret = R; using Params = TypeList<const C&, P...>; };
template <class R, class C, class... P> struct Signature<R (C::*)(P...) noexcept> : Signature<R (C::*)(P...)> {};
template <class R, class C, class... P> struct Signature<R (C::*)(P...) const noexcept> : Signature<R (C::*)(P...) const> {};

// Lambdas: the call operator's parameters, without the closure object.
template <class F> struct LambdaSignature;
template <class R, class L, class... P> struct LambdaSignature<R (L::*)(P...) const> { using Ret = R; using Params = TypeList<P...>; };
template <class R, class L, class... P> struct LambdaSignature<R (L::*)(P...) const noexcept> : LambdaSignature<R (L::*)(P...) const> {};
template <class R, class L, class... P> struct LambdaSignature<R (L::*)(P...)> { using Ret = R; using Params = TypeList<P...>; };

template <class F, bool = std::is_class_v<F>> struct SignatureSelect { using type = Signature<F>; };
template <class F> struct SignatureSelect<F, true> { using type = LambdaSignature<decltype(&F::operator())>; };
template <class F>
using SignatureOf = typename SignatureSelect<F>::type;

template <bool Method, size_t I, class P>
using ArgFor = std::conditional_t<Method && I == 0, SelfArg<P>, Arg<P>>;

// Reads parameters from slot 1 on and calls F; Method makes the first parameter the receiver.
template <auto F, bool Method, class R, class Params> struct InvokerImpl;
template <auto F, bool Method, class R, class... P>
struct InvokerImpl<F, Method, R, TypeList<P...>> {
    template <size_t... I>
    static constexpr std::array<int, sizeof...(P) + 1> slots(std::index_sequence<I...>) {
        std::array<int, sizeof...(P) + 1> a{};
        a[0] = 1;
        int consumes[] = {ArgFor<Method, I, P>::consumes..., 0};
        for (size_t k = 0; k < sizeof...(P); ++k) a[k + 1] = a[k] + (consumes[k] > 0 ? consumes[k] : 0);
        return a;
    }
    static constexpr auto kSlots = slots(std::index_sequence_for<P...>{});
    static constexpr bool kVariadic = ((Arg<P>::consumes < 0) || ... || false);
    static constexpr int kMaxArgs = kSlots[sizeof...(P)] - 1;

    template <size_t... I>
    static int call(lua_State* L, std::index_sequence<I...>) {
        std::tuple<typename ArgFor<Method, I, P>::Stored...> args{ArgFor<Method, I, P>::get(L, kSlots[I])...};
        if constexpr (std::is_void_v<R>) {
            std::apply(F, std::move(args));
            return 0;
        } else {
            return pushResult(L, std::apply(F, std::move(args)));
        }
    }
    static int call(lua_State* L) { return call(L, std::index_sequence_for<P...>{}); }

    template <size_t... I>
    static bool matches(lua_State* L, std::index_sequence<I...>) noexcept {
        if (!kVariadic && lua_gettop(L) > kMaxArgs) return false;
        return (true && ... && ArgFor<Method, I, P>::is(L, kSlots[I]));
    }
    static bool matches(lua_State* L) noexcept { return matches(L, std::index_sequence_for<P...>{}); }

    template <size_t... I>
    static std::string signature(std::index_sequence<I...>) {
        std::string s = "(";
        bool first = true;
        auto add = [&](std::string n, bool skip) {
            if (skip || n.empty()) return;
            if (!first) s += ", ";
            s += n;
            first = false;
        };
        (add(ArgFor<Method, I, P>::name(), Method && I == 0), ...);
        (void)add;   // unused for functions without parameters
        s += ")";
        std::string r = result();
        return r.empty() ? s : s + " -> " + r;
    }
    static std::string signature() { return signature(std::index_sequence_for<P...>{}); }
    static std::string result() {
        using D = std::remove_cvref_t<R>;
        if constexpr (std::is_void_v<R>) return {};
        else if constexpr (std::is_base_of_v<Object, D>) return D::staticType().name;
        else if constexpr (requires { Convert<D>::name(); }) return Convert<D>::name();
        else return "?";
    }
};

template <auto F, bool Method>
using Invoker = InvokerImpl<F, Method, typename SignatureOf<decltype(F)>::Ret, typename SignatureOf<decltype(F)>::Params>;

[[noreturn]] void throwNoOverload(lua_State* L);

// The lua_CFunction of one callable or of an overload set (first match in listed order).
template <bool Method, auto... F>
struct Thunk {
    static int entry(lua_State* L) {
        return protectMember(L, [L] { return dispatch(L); });
    }
    static int dispatch(lua_State* L) {
        if constexpr (sizeof...(F) == 1) {
            return (Invoker<F, Method>::call(L), ...);
        } else {
            int results = -1;
            ((results < 0 && Invoker<F, Method>::matches(L) ? (results = Invoker<F, Method>::call(L)) : 0), ...);
            if (results < 0) throwNoOverload(L);
            return results;
        }
    }
    // "Name(args) -> result", one per overload joined by " | ".
    static std::string signature(const char* name) {
        std::string s;
        ((s += (s.empty() ? "" : " | ") + (name + Invoker<F, Method>::signature())), ...);
        return s;
    }
    // "name: type" of a property getter.
    static std::string property(const char* name) {
        return (std::string(name) + ": " + ... + Invoker<F, Method>::result());
    }
};

// Data members as properties.
template <auto M> struct FieldAccess;
template <class T, class V, V T::*M>
struct FieldAccess<M> {
    static const V& get(T& self) { return self.*M; }
    static void set(T& self, V v) { self.*M = std::move(v); }
};

template <auto G>
constexpr auto getterOf() {
    if constexpr (std::is_member_object_pointer_v<decltype(G)>) return &FieldAccess<G>::get;
    else return G;
}

// Event members: the proxy userdata standing for owner.*event in Lua.
template <class... A>
struct EventProxy;

} // namespace detail

// ---------------------------------------------------------------------------------------------
// Builders

// The common part: a table at a dotted path with static members, enums and documentation.
class TableBuilder {
public:
    // Creates (or reopens) the table at `path`, e.g. "Framework.UI.UIBase"; nested tables are
    // created as needed. `type` is set for object classes.
    TableBuilder(State& state, std::string path, std::string doc, const TypeInfo* type = nullptr);

    lua_State* state() const noexcept { return m_L; }
    const ClassInfo& info() const noexcept { return *m_class; }

protected:
    // Names and docs are kept as given: literals. `describe` builds the signature for the docs.
    using Describe = MemberInfo::Describe;
    void addFunction(const char* name, lua_CFunction fn, Describe describe, const char* doc);
    void addStaticProperty(const char* name, lua_CFunction get, lua_CFunction set, Describe describe, const char* doc);
    void addMethod(const char* name, lua_CFunction fn, Describe describe, const char* doc);
    void addProperty(const char* name, lua_CFunction get, lua_CFunction set, Describe describe, const char* doc);
    void addEnum(const char* name, std::initializer_list<std::pair<const char*, lua_Integer>> values, const char* doc);
    void addConstant(const char* name, std::string type, const char* doc); // value on the stack
    void addAlias(const char* globalName);
    void pushTable(); // the class table
    void addInstanceMember(const InstanceMember& member);

    lua_State* m_L;
    ClassInfo* m_class;
};

// Static members of a table; Derived is the concrete builder (for chaining).
template <class Derived>
class StaticMembers : public TableBuilder {
public:
    using TableBuilder::TableBuilder;

    // A static function (several callables: overloads chosen by argument count and types).
    template <auto... F>
    Derived& function(const char* name, const char* doc) {
        using T = detail::Thunk<false, F...>;
        addFunction(name, &T::entry, &T::signature, doc);
        return self();
    }
    // A static property with a getter and optionally a setter (callables without receiver).
    template <auto Get, auto Set = nullptr>
    Derived& staticProperty(const char* name, const char* doc) {
        using G = detail::Thunk<false, Get>;
        lua_CFunction set = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(Set)>) set = &detail::Thunk<false, Set>::entry;
        addStaticProperty(name, &G::entry, set, &G::property, doc);
        return self();
    }
    // A table of named integers under this table.
    Derived& enumeration(const char* name, std::initializer_list<std::pair<const char*, lua_Integer>> values, const char* doc) {
        addEnum(name, values, doc);
        return self();
    }
    // A constant value field.
    template <class V>
    Derived& constant(const char* name, const V& value, const char* doc) {
        pushResult(m_L, value);
        addConstant(name, Convert<std::remove_cvref_t<V>>::name(), doc);
        return self();
    }
    // A raw lua_CFunction; it must follow the boundary rule itself (use protect()).
    Derived& raw(const char* name, lua_CFunction fn, const char* doc) {
        addFunction(name, fn, nullptr, doc);
        return self();
    }
    // Also makes the table a global under `globalName`.
    Derived& alias(const char* globalName) {
        addAlias(globalName);
        return self();
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

// A table of static members only (LuaHelper, App, Util...).
class StaticClass : public StaticMembers<StaticClass> {
public:
    StaticClass(State& state, std::string path, std::string doc)
        : StaticMembers(state, std::move(path), std::move(doc), nullptr) {}
};

// An engine object class: instances are userdata of T (or of a derived class).
template <class T>
class Class : public StaticMembers<Class<T>> {
    static_assert(std::is_base_of_v<Object, T>, "bound classes derive from kelp::Object");
    using Base = StaticMembers<Class<T>>;

public:
    Class(State& state, std::string path, std::string doc)
        : Base(state, std::move(path), std::move(doc), &T::staticType()) {}

    // A method: a member function of T, or a callable whose first parameter is T&, T* or Ref<T>.
    // Several callables make an overload set.
    template <auto... F>
    Class& method(const char* name, const char* doc) {
        using Th = detail::Thunk<true, F...>;
        this->addMethod(name, &Th::entry, &Th::signature, doc);
        return *this;
    }
    // A read-write property: getter and setter (member functions, or callables taking the object).
    template <auto Get, auto Set>
    Class& property(const char* name, const char* doc) {
        using G = detail::Thunk<true, detail::getterOf<Get>()>;
        using S = detail::Thunk<true, Set>;
        this->addProperty(name, &G::entry, &S::entry, &G::property, doc);
        return *this;
    }
    // A read-only property: a getter or a data member.
    template <auto Get>
    Class& readonly(const char* name, const char* doc) {
        using G = detail::Thunk<true, detail::getterOf<Get>()>;
        this->addProperty(name, &G::entry, nullptr, &G::property, doc);
        return *this;
    }
    // A read-write property over a data member.
    template <auto M>
    Class& field(const char* name, const char* doc) {
        static_assert(std::is_member_object_pointer_v<decltype(M)>);
        using G = detail::Thunk<true, &detail::FieldAccess<M>::get>;
        using S = detail::Thunk<true, &detail::FieldAccess<M>::set>;
        this->addProperty(name, &G::entry, &S::entry, &G::property, doc);
        return *this;
    }
    // An event member (a kelp::Event<A...> data member, or a member function returning one by
    // reference): scripts call AddListener,
    // RemoveListener, RemoveAllListeners and Invoke on it.
    template <auto E>
    Class& event(const char* name, const char* doc);
};

// Registers a table of named integers at a dotted path, e.g. "Framework.UI.UILayer".
void bindEnum(State& state, const std::string& path, std::initializer_list<std::pair<const char*, lua_Integer>> values,
              std::string doc);

} // namespace kelp::lua

#include "engine/lua/EventBinding.h"
