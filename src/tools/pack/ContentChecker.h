// ContentChecker: reads planned content the way the runtime will, before it ships: templates
// through the component registry (classes, field names, field values and enum names, reference
// ids; the plan checks asset paths), images with their sprite settings, materials, shaders,
// fonts, data assets and skeletons through the runtime's decoders (references between them
// resolved among the plan), and every Lua script through the Lua compiler. Each finding is one
// line naming the file. It runs in the live world, or in a shell world of its own when there is
// none. Main thread only (it builds scratch components).
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pack/Packer.h"

namespace kelp::tools {

class PlannedAssets;

class ContentChecker {
public:
    explicit ContentChecker(const Packer& packer);

    // What the runtime would refuse or warn about, one line per problem, in file order.
    std::vector<std::string> Check();

private:
    void checkAsset(const PackedAsset& a, PlannedAssets& planned);
    void checkTemplate(const PackedAsset& a, const nlohmann::json& doc);
    void checkObject(const PackedAsset& a, const nlohmann::json& o, const std::string& where,
                     const std::set<std::string>& ids);
    void checkComponent(const PackedAsset& a, const nlohmann::json& c, const std::string& where,
                        const std::set<std::string>& ids);

    const Packer& m_packer;
    std::vector<std::string> m_problems;
};

} // namespace kelp::tools
