// ReferenceComponent: one group of objects a window template lists for its script, and the kind
// table that turns a referenced object's class into the code appended to its key.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace kelp {
class Quarl;
}

namespace Framework::UI {

class ReferenceComponent {
public:
    // Class name of a referenced object → key code ("Quarl" → "Go", "TextEx" → "TxtEx", ...).
    static const std::unordered_map<std::string, std::string>& g_CGroup();

    const std::vector<kelp::Ref<kelp::Object>>& list() const noexcept { return m_list; }
    std::vector<kelp::Ref<kelp::Object>>& list() noexcept { return m_list; }
    kelp::Quarl* target() const noexcept { return m_target.get(); }
    void SetTarget(kelp::Quarl* obj);

    bool ContainsObj(const kelp::Object* obj) const;
    void AddObj(kelp::Object* obj);
    // Removes the first occurrence.
    void RemoveObj(const kelp::Object* obj);

    // True when a class name is in the kind table.
    static bool Contains(std::string_view componentName);
    // The object's name without its first character, then the kind code of its class. Throws
    // std::runtime_error for an empty name or a class outside the kind table.
    static std::string GetName(const kelp::Object& object);

    kelp::Ref<kelp::Quarl> m_target;
    std::vector<kelp::Ref<kelp::Object>> m_list;
};

} // namespace Framework::UI
