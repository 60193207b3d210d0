/*
 * Keeps an ordered list of object references with a target, and makes the key for a referenced
 * object. Membership goes by pointer identity, not by name. GetName joins the object's name, less
 * its first character, with the code found for its class, so the table decides both which classes
 * are accepted and how their keys end.
 */
#include "ui/ReferenceComponent.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Quarl.h"

namespace Framework::UI {
namespace {

// Bytes of the first UTF-8 character of a non-empty text.
size_t firstCharLength(const std::string& s) {
    // Starts at 1 because the text is not empty, then takes in the continuation bytes (10xxxxxx):
    // "é" is C3 A9, so the result is 2.
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

} // namespace

const std::unordered_map<std::string, std::string>& ReferenceComponent::g_CGroup() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const std::unordered_map<std::string, std::string> table{
        {"Quarl", "Go"},
        {"Transform", "Tf"},
        {"RectTransform", "RectTf"},
        {"ImageEx", "ImgEx"},
        {"RawImageEx", "RawImgEx"},
        {"SpriteRendererEx", "SRdrEx"},
        {"TextEx", "TxtEx"},
        {"ButtonEx", "BtnEx"},
        {"SliderEx", "SldEx"},
        {"ToggleEx", "ToggleEx"},
        {"InputFieldEx", "InputEx"},
        {"ScrollRectEx", "ScrollEx"},
        {"DropdownMenuEx", "DdMenuEx"},
        {"UIToLua", "Script"},
        {"UIReference", "Ref"},
        {"UIPenetrateEvent", "PenEvent"},
        {"GestureProcessorMono", "Ges"},
        {"LoopTiled", "LoopTiled"},
    };
    return table;
}

void ReferenceComponent::SetTarget(kelp::Quarl* obj) { m_target = kelp::Ref<kelp::Quarl>(obj); }

bool ReferenceComponent::ContainsObj(const kelp::Object* obj) const {
    return std::any_of(m_list.begin(), m_list.end(), [obj](const kelp::Ref<kelp::Object>& o) { return o.get() == obj; });
}

// Makes no duplicate check: an object added twice is listed twice and needs two RemoveObj calls.
void ReferenceComponent::AddObj(kelp::Object* obj) { m_list.emplace_back(obj); }

void ReferenceComponent::RemoveObj(const kelp::Object* obj) {
    auto it = std::find_if(m_list.begin(), m_list.end(), [obj](const kelp::Ref<kelp::Object>& o) { return o.get() == obj; });
    if (it != m_list.end()) m_list.erase(it);
}

bool ReferenceComponent::Contains(std::string_view componentName) {
    return g_CGroup().contains(std::string(componentName));
}

std::string ReferenceComponent::GetName(const kelp::Object& object) {
    const std::string& name = object.name();
    if (name.empty())
        throw std::runtime_error(std::string("UIReference: a referenced ") + object.className() + " has an empty name");
    auto code = g_CGroup().find(object.className());
    if (code == g_CGroup().end())
        throw std::runtime_error("UIReference: " + name + " is referenced as " + object.className() +
                                 ", which is not a reference kind");
    // A Quarl named "mRoot" gives "RootGo"; a one-character name leaves just the code, "Go".
    return name.substr(firstCharLength(name)) + code->second;
}

} // namespace Framework::UI
