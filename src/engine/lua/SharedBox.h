// SharedBox<T>: lets scripts hold plain shell records kept by std::shared_ptr (manifests, asset
// handles) as engine objects. One box per record while scripts hold it, so identity holds in Lua
// (the same record always arrives as the same userdata). Main thread only.
//
// A record type opts in by specialising BoxName<T> with its class name; its binding then uses
// lua::Class<SharedBox<T>> and methods taking `SharedBox<T>&` (or the record through `get()`).
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/lua/Stack.h"

namespace kelp::lua {

// The script class name of a boxed record type; specialise with `static constexpr const char* value`.
template <class T> struct BoxName;

template <class T>
class SharedBox : public Object {
public:
    static const TypeInfo& staticType() noexcept {
        static const TypeInfo t{BoxName<T>::value, &Object::staticType()};
        return t;
    }
    const TypeInfo& type() const noexcept override { return staticType(); }

    // The box of `record` (made on first use; null for null).
    static Ref<SharedBox> of(const std::shared_ptr<T>& record) {
        if (!record) return {};
        auto& live = boxes();
        auto it = live.find(record.get());
        if (it != live.end()) return Ref<SharedBox>(it->second);
        Ref<SharedBox> box(new SharedBox(record));
        live.emplace(record.get(), box.get());
        return box;
    }

    ~SharedBox() override {
        if (auto* live = World::findState<Live>()) live->boxes.erase(m_record.get());
    }

    const std::shared_ptr<T>& get() const noexcept { return m_record; }
    T& operator*() const noexcept { return *m_record; }
    T* operator->() const noexcept { return m_record.get(); }

private:
    explicit SharedBox(std::shared_ptr<T> record) : m_record(std::move(record)) {}
    // The box of each boxed record of the world, so that a record keeps one identity in Lua.
    struct Live {
        std::unordered_map<const T*, SharedBox*> boxes;
    };
    static std::unordered_map<const T*, SharedBox*>& boxes() { return World::current().get<Live>().boxes; }
    std::shared_ptr<T> m_record;
};

// shared_ptr<T> of a boxed record type crosses as its box (nil for null).
template <class T>
struct Convert<std::shared_ptr<T>, std::void_t<decltype(BoxName<T>::value)>> {
    static std::string name() { return BoxName<T>::value; }
    static bool is(lua_State* L, int i) noexcept { return Convert<SharedBox<T>*>::is(L, i); }
    static std::shared_ptr<T> get(lua_State* L, int i) {
        SharedBox<T>* box = Convert<SharedBox<T>*>::get(L, i);
        return box ? box->get() : nullptr;
    }
    static void push(lua_State* L, const std::shared_ptr<T>& record) { pushObject(L, SharedBox<T>::of(record).get()); }
};

} // namespace kelp::lua
