// Script binding of UIReference (Framework.UI.UIReference) and of its records ReferenceComponent
// and ReferenceParam, which scripts hold as boxed objects.
#include "engine/lua/Binding.h"
#include "engine/lua/SharedBox.h"
#include "engine/scene/Quarl.h"
#include "ui/UIBindings.h"
#include "ui/UIReference.h"

namespace kelp::lua {
// Both specialisations stand ahead of the aliases and bindings below, since C++ wants an explicit
// specialisation declared before the first use that would instantiate it.
template <> struct BoxName<Framework::UI::ReferenceComponent> { static constexpr const char* value = "ReferenceComponent"; };
template <> struct BoxName<Framework::UI::ReferenceParam> { static constexpr const char* value = "ReferenceParam"; };
} // namespace kelp::lua

namespace Framework::UI {
namespace {

namespace lua = kelp::lua;
using ComponentBox = lua::SharedBox<ReferenceComponent>;
using ParamBox = lua::SharedBox<ReferenceParam>;
using ParamType = ReferenceParam::ParamType;

// Returns the key by value as std::string through a plain one-argument function, whose address can
// serve as the template argument in bindComponent.
std::string getName(kelp::Object& object) { return ReferenceComponent::GetName(object); }

// The bound class is the box, so each lambda reaches the record through it. The list lambda
// returns by value: a script that edits the list it got leaves the record as it was, and has to
// use AddObj or RemoveObj to change it. Contains and GetName are bound as functions because they
// need no record.
void bindComponent(lua::State& state) {
    lua::Class<ComponentBox>(state, "Framework.UI.ReferenceComponent", "One group of objects a template lists for its script.")
        .readonly<[](ComponentBox& b) { return b->m_list; }>("list", "The referenced objects (a copy).")
        .readonly<[](ComponentBox& b) { return b->target(); }>("target", "The object the references were picked from.")
        .method<[](ComponentBox& b, kelp::Quarl* q) { b->SetTarget(q); }>("SetTarget", "Sets target.")
        .method<[](ComponentBox& b, kelp::Object* o) { return b->ContainsObj(o); }>("ContainsObj", "Whether the object is listed.")
        .method<[](ComponentBox& b, kelp::Object* o) { b->AddObj(o); }>("AddObj", "Appends an object.")
        .method<[](ComponentBox& b, kelp::Object* o) { b->RemoveObj(o); }>("RemoveObj", "Removes its first occurrence.")
        .function<&ReferenceComponent::Contains>("Contains", "Whether a class name is a reference kind.")
        .function<&getName>("GetName", "The key of an object: its name without the first character, then its kind code.");
}

// Setters write to the record, not to a reference table already built from it: GetReferenceTable
// fills its table on the first call only, so a constant changed after that does not show up there.
void bindParam(lua::State& state) {
    // The enumeration numbers are written out by hand and must agree with
    // ReferenceParam::ParamType, so a kind added there needs an entry here.
    lua::Class<ParamBox>(state, "Framework.UI.ReferenceParam", "One typed constant of a template.")
        .enumeration("ParamType", {{"Number", 0}, {"String", 1}, {"Boolean", 2}, {"Color", 3}}, "Kinds of constant.")
        .property<[](ParamBox& b) { return b->paramName(); }, [](ParamBox& b, std::string v) { b->setParamName(std::move(v)); }>(
            "paramName", "Key in the Const table.")
        .property<[](ParamBox& b) { return b->paramType(); }, [](ParamBox& b, ParamType v) { b->setParamType(v); }>(
            "paramType", "Which value is used.")
        .property<[](ParamBox& b) { return b->d(); }, [](ParamBox& b, double v) { b->setD(v); }>("d", "Number value.")
        .property<[](ParamBox& b) { return b->s(); }, [](ParamBox& b, std::string v) { b->setS(std::move(v)); }>("s", "Text value.")
        .property<[](ParamBox& b) { return b->b(); }, [](ParamBox& b, bool v) { b->setB(v); }>("b", "Boolean value.")
        .property<[](ParamBox& b) { return b->c(); }, [](ParamBox& b, kelp::Color v) { b->setC(v); }>("c", "Colour value.");
}

} // namespace

void BindUIReference(lua::State& state) {
    bindComponent(state);
    bindParam(state);
    // Copying data or paramData copies shared pointers: adding to the returned list does not touch
    // the component, while its elements are still the component's own records.
    lua::Class<UIReference>(state, "Framework.UI.UIReference", "The objects and constants a template lists for its script.")
        .readonly<[](UIReference& r) { return r.m_data; }>("data", "The reference groups (a copy of the list).")
        .readonly<[](UIReference& r) { return r.m_paramData; }>("paramData", "The typed constants (a copy of the list).")
        .method<&UIReference::GetReferenceTable>("GetReferenceTable", "The reference table, built once and kept.");
}

} // namespace Framework::UI
