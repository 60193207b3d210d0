/*
 * Stores a world's sorting layers as a list in which the position gives the drawing rank and a
 * separate id gives the identity. Lookups are linear scans, and an unknown name or id falls back
 * to 0 or an empty string.
 */
#include "engine/render/scene/SortingLayer.h"
#include "engine/core/World.h"

namespace kelp {

namespace {

struct Entry {
    std::string name;
    int id;
};

struct Layers {
    std::vector<Entry> list{{"Default", 0}};
};

std::vector<Entry>& layers() { return World::current().get<Layers>().list; }

} // namespace

int SortingLayer::Add(std::string name) {
    auto& list = layers();
    int maxId = 0;
    for (const auto& e : list) {
        if (e.name == name) return e.id;
        maxId = std::max(maxId, e.id);
    }
    // The new id is one above the highest in use: with Default at 0, the first added layer gets 1
    // and the next gets 2.
    list.push_back({std::move(name), maxId + 1});
    return maxId + 1;
}

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& e : layers())
        if (e.name == name) return e.id;
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& e : layers())
        if (e.id == id) return e.name;
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& list = layers();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return static_cast<int>(i);
    return 0;
}

std::vector<std::string> SortingLayer::names() {
    std::vector<std::string> out;
    for (const auto& e : layers()) out.push_back(e.name);
    return out;
}


} // namespace kelp
