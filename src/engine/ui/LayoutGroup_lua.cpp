// Script binding of LayoutGroup (Engine.LayoutGroup).
#include "engine/scene/RectTransform.h"
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/LayoutGroup.h"

namespace kelp::lua {
namespace {

using PaddingTable = std::unordered_map<std::string, int>;

// The table is a copy, so a script that edits a key has to assign the whole table back before the
// group sees it.
PaddingTable padding(LayoutGroup& g) {
    RectOffset p = g.padding();
    return {{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
}

void setPadding(LayoutGroup& g, const PaddingTable& t) {
    // Starting from the current padding is what keeps the sides a table leaves out: {left = 5}
    // changes only the left one. The values are written back through one setPadding call, which
    // marks the group dirty.
    RectOffset p = g.padding();
    readKeys<int>(t, {{"left", &p.left}, {"right", &p.right}, {"top", &p.top}, {"bottom", &p.bottom}});
    g.setPadding(p);
}

} // namespace

void BindLayoutGroup(State& state) {
    using G = LayoutGroup;
    Class<G>(state, "Engine.LayoutGroup", "Places the children of its rectangle inside its padding.")
        .property<&padding, &setPadding>("padding", "Inner margins: {left, right, top, bottom} (keys left out are kept).")
        .property<&G::childAlignment, enumSet<&G::setChildAlignment>>("childAlignment", "Engine.TextAnchor of the children's block.")
        .method<&G::SetDirty>("SetDirty", "Lays the children out again at the next rebuild.")
        .readonly<&G::rectChildren>("rectChildren", "Children taking part in layout, in sibling order.");
}

} // namespace kelp::lua
