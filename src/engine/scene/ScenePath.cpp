/*
 * Turns a scene object into its slash-separated name path, finds an object by such a path, and
 * prints the tree of paths. Each step matches whole names among the roots or one object's
 * children, so of two siblings with equal names the earlier one is found.
 */
#include "engine/scene/ScenePath.h"

#include <vector>

#include "engine/scene/Quarl.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace kelp {
namespace {

void describe(const Quarl& q, const std::string& prefix, std::string& out) {
    std::string path = prefix.empty() ? q.name() : prefix + "/" + q.name();
    out += path + "  " + (q.activeInHierarchy() ? "active" : "inactive") + " layer " + std::to_string(q.layer()) + "\n";
    for (const Ref<Transform>& child : q.transform()->children())
        if (isAlive(child) && child->quarl()) describe(*child->quarl(), path, out);
}

} // namespace

std::string ScenePathOf(const Quarl* q) {
    std::vector<const Quarl*> chain;
    // Climbs from the object to its root, so the names come out leaf first and are joined in
    // reverse below.
    for (; q; q = q->transform()->parent() ? q->transform()->parent()->quarl() : nullptr) chain.push_back(q);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (path.empty() ? "" : "/") + (*it)->name();
    return path;
}

Quarl* FindScenePath(std::string_view path) {
    Quarl* at = nullptr;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        // For "A/B" the first pass takes "A" and leaves "B"; the second finds no slash, takes "B"
        // and empties the path, which ends the loop. An empty path never enters it and yields
        // null.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        Quarl* next = nullptr;
        auto pick = [&](Quarl* q) {
            if (!next && isAlive(q) && q->name() == name) next = q;
        };
        if (!at)
            for (const Ref<Quarl>& root : Runtime::instance().roots()) pick(root.get());
        else
            for (const Ref<Transform>& child : at->transform()->children()) pick(isAlive(child) ? child->quarl() : nullptr);
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

std::string DescribeSceneTree() {
    std::string out;
    for (const Ref<Quarl>& root : Runtime::instance().roots())
        if (isAlive(root)) describe(*root, "", out);
    return out;
}

} // namespace kelp
