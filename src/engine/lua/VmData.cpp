/*
 * Keeps a VM's registered classes, members and searchers, and finds classes again by type or path.
 * Entries sit in deques that grow only at the end, so the pointers handed out, and those in
 * m_byType and `parent`, stay valid as more are added.
 */
#include "engine/lua/VmData.h"

#include <cstring>
#include <lua.hpp>

namespace kelp::lua {

std::string_view ClassInfo::name() const noexcept {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string_view(path) : std::string_view(path).substr(dot + 1);
}

std::string MemberInfo::qualified() const {
    std::string_view cls = owner->name();
    return cls.empty() ? std::string(name) : std::string(cls) + "." + name;
}

VmData::VmData(lua_State* L) : m_link(std::make_shared<VmLink>()) {
    m_link->L = L;
    VmData* self = this;
    // The extra space holds this object's address, so the object must not move. Lua copies that
    // space from the main thread into each new coroutine, so `L` must be the main thread, before
    // coroutines exist.
    std::memcpy(lua_getextraspace(L), &self, sizeof self);
}

ClassInfo* VmData::find(const TypeInfo* type) const noexcept {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

ClassInfo* VmData::nearest(const TypeInfo* type) const noexcept {
    for (const TypeInfo* t = type; t; t = t->base)
        if (ClassInfo* c = find(t)) return c;
    return nullptr;
}

ClassInfo& VmData::addClass(std::string path, std::string doc, const TypeInfo* type) {
    ClassInfo& c = m_classes.emplace_back();
    c.path = std::move(path);
    c.doc = std::move(doc);
    c.type = type;
    if (type) {
        // Entered before any parent is worked out, since nearest() must be able to find the new
        // class. Take C derived from B, derived from A, with A and C bound: binding B moves C's
        // parent from A to B.
        m_byType[type] = &c;
        c.parent = type->base ? nearest(type->base) : nullptr;
        // A new class may sit between a bound class and its former nearest base.
        for (ClassInfo& other : m_classes)
            if (other.type && other.type != type && other.type->isA(*type)) other.parent = nearest(other.type->base);
    }
    return c;
}

ClassInfo* VmData::findPath(const std::string& path) const noexcept {
    for (const ClassInfo& c : m_classes)
        if (c.path == path) return const_cast<ClassInfo*>(&c);
    return nullptr;
}

const MemberInfo* VmData::addMember(ClassInfo& cls, MemberInfo info) {
    info.owner = &cls;
    const MemberInfo* m = &m_members.emplace_back(std::move(info));
    cls.members.push_back(m);
    return m;
}

Searcher* VmData::addSearcher(Searcher s) { return &m_searchers.emplace_back(std::move(s)); }

} // namespace kelp::lua
