// SortingLayer: the ordered list of sorting layers that renderers and canvases are drawn in
// ("Default", id 0, is always there). Layers drawn first have a lower value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelp {

class SortingLayer {
public:
    // Adds a layer after the existing ones; returns its id (the existing id for a known name).
    static int Add(std::string name);
    // Id of a named layer; 0 (Default) for an unknown name.
    static int NameToID(std::string_view name);
    // Name of an id; empty for an unknown id.
    static std::string IDToName(int id);
    // Drawing rank of a layer (its place in the list); 0 for an unknown id.
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
    static std::vector<std::string> names();
};

} // namespace kelp
