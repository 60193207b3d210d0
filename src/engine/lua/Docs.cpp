/*
 * Renders the classes bound in a VM as Markdown by sorting pointers to their records by path and
 * appending one section per class to a single string.
 */
#include "engine/lua/Docs.h"

#include <algorithm>
#include <vector>

#include "engine/lua/State.h"

namespace kelp::lua {

std::string DocsMarkdown(const State& state) {
    std::vector<const ClassInfo*> classes;
    // Sorting pointers leaves the state's own list in its order and copies no class record.
    for (const ClassInfo& c : state.data().classes()) classes.push_back(&c);
    std::sort(classes.begin(), classes.end(), [](const ClassInfo* a, const ClassInfo* b) { return a->path < b->path; });

    std::string out = "# Scripting reference\n";
    for (const ClassInfo* c : classes) {
        out += "\n## " + c->path + "\n\n";
        if (!c->doc.empty()) out += c->doc + "\n\n";
        if (c->parent) out += "Inherits " + c->parent->path + ".\n\n";
        for (const MemberInfo* m : c->members) {
            std::string signature = m->signature();
            // A member whose signature comes back empty is listed by its bare name.
            out += "- `" + (signature.empty() ? std::string(m->name) : signature) + "` (" + m->kind + ")";
            if (*m->doc) out += std::string(": ") + m->doc;
            out += "\n";
        }
    }
    return out;
}

} // namespace kelp::lua
