// VmData: what Kelp keeps per Lua VM beside the VM itself: the alive link, the bound classes and
// their members (addresses stable for closure upvalues), the module searchers and the docs.
// Reached from any thread of the VM through the VM's extra space.
#pragma once

#include <lua.hpp>

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/lua/Reference.h"

namespace kelp::lua {

struct ClassInfo;

// One bound member, for error messages and documentation. The texts are the literals given at
// registration; a bound callable's signature is built from its types only when asked for.
struct MemberInfo {
    const ClassInfo* owner = nullptr;
    const char* name = "";
    const char* kind = ""; // "method", "property", "read-only property", "function", "enum", ...
    const char* doc = "";
    using Describe = std::string (*)(const char* name);
    Describe describe = nullptr; // the signature of a bound callable
    std::string text;            // the signature of any other member
    std::string signature() const { return describe ? describe(name) : text; }
    // "Quarl.SetActive": the class's last path element and the member.
    std::string qualified() const;
};

// An instance member's C functions: a method's, or a property's getter and optional setter.
struct InstanceMember {
    const MemberInfo* info;
    lua_CFunction get;
    lua_CFunction set;
    bool property;
};

// A bound table: an object class (type set) or a static-only class (type null).
struct ClassInfo {
    std::string path;
    std::string doc;
    const TypeInfo* type = nullptr;
    ClassInfo* parent = nullptr; // nearest bound base class
    int tableRef = 0;            // registry ref of the table at `path`
    // Registry refs, each made when first needed:
    int metatableRef = 0;        // the instance metatable (object classes)
    int membersRef = 0;          // name -> function | {getter, setter}
    int staticsRef = 0;          // name -> {getter, setter} (static properties)
    std::vector<const MemberInfo*> members;
    std::vector<InstanceMember> instanceMembers; // what the members table is made of

    // The last element of the path: "Quarl" for "Engine.Quarl".
    std::string_view name() const noexcept;
};

// A module found by a searcher: its source bytes and the chunk name to load them under.
struct Module {
    std::string source;
    std::string chunkName;
};
using Searcher = std::function<std::optional<Module>(std::string& name)>;

class VmData {
public:
    explicit VmData(lua_State* L);

    static VmData& of(lua_State* L) noexcept {
        VmData* self;
        std::memcpy(&self, lua_getextraspace(L), sizeof self);
        return *self;
    }

    const std::shared_ptr<VmLink>& link() const noexcept { return m_link; }

    // The class bound for exactly this type, or null.
    ClassInfo* find(const TypeInfo* type) const noexcept;
    // The class bound for this type or its nearest bound base, or null.
    ClassInfo* nearest(const TypeInfo* type) const noexcept;
    ClassInfo& addClass(std::string path, std::string doc, const TypeInfo* type);
    ClassInfo* findPath(const std::string& path) const noexcept;
    const std::deque<ClassInfo>& classes() const noexcept { return m_classes; }

    const MemberInfo* addMember(ClassInfo& cls, MemberInfo info);

    Searcher* addSearcher(Searcher s);

    // Strings lent to the `const std::string&` parameters of bound calls, while they run
    // (nested calls lend the next ones). They keep their capacity, so a steady call copies its
    // argument without allocating. The first ones sit in VmData itself, a load nearer the call.
    std::string& lendString() {
        if (m_lentStrings < m_nearStrings.size()) return m_nearStrings[m_lentStrings++];
        size_t far = m_lentStrings - m_nearStrings.size();
        if (far == m_farStrings.size()) m_farStrings.emplace_back();
        ++m_lentStrings;
        return m_farStrings[far];
    }
    void endLend() noexcept { --m_lentStrings; }

private:
    std::shared_ptr<VmLink> m_link;
    std::deque<ClassInfo> m_classes;
    std::unordered_map<const TypeInfo*, ClassInfo*> m_byType;
    std::deque<MemberInfo> m_members;
    std::deque<Searcher> m_searchers;
    std::array<std::string, 4> m_nearStrings;
    std::deque<std::string> m_farStrings;   // a deque: lent strings stay in place as it grows
    size_t m_lentStrings = 0;
};

} // namespace kelp::lua
