// Script binding of Quarl (Engine.Quarl), the scene object.
#include "engine/lua/Binding.h"
#include "engine/lua/ClassArg.h"
#include "engine/scene/Scene_lua.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"

namespace kelp::lua {
namespace {

Ref<Quarl> create(std::string name, Transform* parent, std::optional<bool> rect) {
    // A parent that is no longer alive counts as no parent, so the new object becomes a root
    // instead of hanging under a destroyed transform. With parent and rect omitted, Create("Box")
    // reaches Quarl::Create as ("Box", nullptr, false) and gets a plain Transform.
    return Quarl::Create(std::move(name), isAlive(parent) ? parent : nullptr, rect.value_or(false));
}

// The class is known only at run time here, so this and the lookups below call the TypeInfo
// overloads, not the templates. The class is read from stack index 2, since index 1 holds the
// object the method is called on.
Component* getComponent(Quarl& q, lua_State* L) { return q.GetComponent(CheckClassArg(L, 2)); }
std::vector<Component*> getComponents(Quarl& q, lua_State* L) { return q.GetComponents(CheckClassArg(L, 2)); }
Component* inChildren(Quarl& q, lua_State* L) {
    // An omitted third argument reads as false, which matches the default of the C++ overload.
    // Only nil and false are false in Lua, so passing 0 also turns includeInactive on.
    return q.GetComponentInChildren(CheckClassArg(L, 2), lua_toboolean(L, 3));
}
std::vector<Component*> allInChildren(Quarl& q, lua_State* L) {
    return q.GetComponentsInChildren(CheckClassArg(L, 2), lua_toboolean(L, 3));
}
Component* inParent(Quarl& q, lua_State* L) { return q.GetComponentInParent(CheckClassArg(L, 2), lua_toboolean(L, 3)); }

} // namespace

// Free functions whose first parameter is a Quarl& are registered as methods just like member
// functions; Create and Find need no object and go through function. The active flags are
// readonly, so scripts change activeSelf through SetActive.
void BindQuarl(State& state) {
    Class<Quarl>(state, "Engine.Quarl", "A scene object: its components, name, active flag, layer and tag.")
        .function<&create>("Create", "Create(name, parent = nil, rect = false): a new object with a Transform (RectTransform when rect).")
        .function<&Quarl::Find>("Find", "The active object at a name or '/'-separated path, or nil.")
        .readonly<&Quarl::transform>("transform", "Its Transform (or RectTransform).")
        .readonly<&Quarl::rectTransform>("rectTransform", "Its RectTransform, or nil.")
        .readonly<&Quarl::activeSelf>("activeSelf", "Its own active flag.")
        .readonly<&Quarl::activeInHierarchy>("activeInHierarchy", "Active itself and all its parents.")
        .method<&Quarl::SetActive>("SetActive", "Activates or deactivates it.")
        .property<&Quarl::layer, &Quarl::setLayer>("layer", "Render layer number.")
        .property<&Quarl::tag, &Quarl::setTag>("tag", "Tag text.")
        .method<&Quarl::CompareTag>("CompareTag", "Whether its tag is the given text.")
        .property<&Quarl::dontDestroyOnLoad, &Quarl::setDontDestroyOnLoad>("dontDestroyOnLoad", "Kept across scene changes.")
        .method<&getComponent>("GetComponent", "GetComponent(type): its first component of a class (name or class table), or nil.")
        .method<&getComponents>("GetComponents", "GetComponents(type): all its components of a class.")
        .method<&inChildren>("GetComponentInChildren", "GetComponentInChildren(type, includeInactive = false).")
        .method<&allInChildren>("GetComponentsInChildren", "GetComponentsInChildren(type, includeInactive = false).")
        .method<&inParent>("GetComponentInParent", "GetComponentInParent(type, includeInactive = false).");
}

} // namespace kelp::lua
