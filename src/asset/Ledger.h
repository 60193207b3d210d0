// Ledger: the text report of what the asset system still holds: every entry of the manager's
// tables and every name of the asset pool, sprite manager, material and shader pools. Reads
// only; a pool that does not exist is not created.
#pragma once

#include <string>

namespace Framework::OstraAsset {

class AssetManager;

class Ledger {
public:
    static std::string Describe(const AssetManager& manager);
};

} // namespace Framework::OstraAsset
