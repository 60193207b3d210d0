/*
 * Turns the objects and constants listed on a component into one nested script table. The owner's
 * own fields go in first, then the listed objects, then a Const subtable. A listed component that
 * is itself a UIReference or UIToLua contributes its table instead of the object, so building one
 * table can build others recursively.
 */
#include "ui/UIReference.h"

#include <string_view>

#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "shell/Lua.h"
#include "ui/UIToLua.h"

namespace Framework::UI {
namespace {

// table[a][b]...[z] = value for the path "a.b...z", making (or replacing by) tables on the way.
template <class V>
void setPath(const kelp::lua::LuaTable& table, std::string_view path, const V& value) {
    kelp::lua::LuaTable at = table;
    // For the path a.b.c the loop steps into a, then b, and leaves c for the final set; a path
    // without a dot skips the loop.
    for (size_t dot; (dot = path.find('.')) != std::string_view::npos; path.remove_prefix(dot + 1)) {
        std::string key(path.substr(0, dot));
        kelp::lua::LuaTable next = at.get<kelp::lua::Value>(key).table();
        if (!next.valid()) {
            next = Lua::instance()->NewTable();
            at.set(key, next);
        }
        at = next;
    }
    at.set(std::string(path), value);
}

} // namespace

UIReference::UIReference() = default;
UIReference::~UIReference() = default;

const kelp::lua::LuaTable& UIReference::GetReferenceTable() {
    if (m_uiRef.valid()) return m_uiRef;
    // Storing the table before filling it also ends cycles: a component reached again through its
    // own references returns this unfinished table instead of recursing forever.
    m_uiRef = Lua::instance()->NewTable();
    kelp::Quarl* owner = quarl();
    m_uiRef.set("name", owner->name());
    m_uiRef.set("quarl", owner);
    m_uiRef.set("transform", owner->transform());
    m_uiRef.set("rectTransform", owner->rectTransform());
    FillReferences();
    FillConstants();
    return m_uiRef;
}

void UIReference::FillReferences() {
    for (const auto& group : m_data) {
        if (!group) continue;
        for (const kelp::Ref<kelp::Object>& object : group->m_list) {
            if (!kelp::isAlive(object)) continue;
            std::string key = ReferenceComponent::GetName(*object);
            // UIToLua derives from UIReference, so it must be tested first; otherwise a script
            // component would yield only its reference table.
            if (auto* script = kelp::as<UIToLua>(object.get()))
                setPath(m_uiRef, key, script->GetScriptTable());
            else if (auto* reference = kelp::as<UIReference>(object.get()))
                setPath(m_uiRef, key, reference->GetReferenceTable());
            else
                setPath(m_uiRef, key, object.get());
        }
    }
}

void UIReference::FillConstants() {
    kelp::lua::LuaTable constants = Lua::instance()->NewTable();
    for (const auto& param : m_paramData) {
        if (!param || param->m_name.empty()) continue;
        switch (param->m_type) {
        case ReferenceParam::ParamType::Number: setPath(constants, param->m_name, param->m_double); break;
        case ReferenceParam::ParamType::String: setPath(constants, param->m_name, param->m_string); break;
        case ReferenceParam::ParamType::Boolean: setPath(constants, param->m_name, param->m_bool); break;
        case ReferenceParam::ParamType::Color: setPath(constants, param->m_name, param->m_color); break;
        }
    }
    // Set last, so it replaces a listed object whose key is Const.
    m_uiRef.set("Const", constants);
}

} // namespace Framework::UI
