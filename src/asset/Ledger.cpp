/*
 * Builds a plain-text snapshot of the asset system, from the manager's totals through its two
 * entry tables to the pools. Entries are formatted here, one line each in table order, while the
 * pools and the sprite manager write their own lines through DescribeLedger.
 */
#include "asset/Ledger.h"

#include <sstream>

#include "asset/AssetManager.h"
#include "asset/SpriteManager.h"
#include "pool/AssetPool.h"
#include "pool/MaterialPool.h"
#include "pool/ShaderPool.h"

namespace Framework::OstraAsset {
namespace {

// The entry's stage: its state field stays Loading once the load has completed (the completion
// is the separate flag), so the ledger reads that stage as Complete.
const char* stageName(const OstraAsyncAsset& e) {
    if (e.loadState() == OstraAsyncAsset::LoadState::Loading && e.loadComplete()) return "Complete";
    return LoadStateName(e.loadState());
}

void describeTable(std::ostringstream& out, const char* table, const EntryTable& entries) {
    for (const auto& e : entries) {
        // Holders are counted as holds, not as distinct objects, so one object added twice shows
        // as 2.
        out << "  " << table << " " << e->url() << " state=" << stageName(*e)
            << " done=" << (e->loadComplete() ? "yes" : "no") << " holders=" << e->refObjCount()
            << " dependants=" << e->referenceCount() << " [";
        const char* sep = "";
        for (const auto* dep : e->GetReferenceList()) {
            out << sep << dep->url();
            sep = ", ";
        }
        out << "] dependencies=[";
        // The separator is cleared again, since the loop above leaves it as ", " and the
        // dependencies would then start with a comma.
        sep = "";
        for (const auto& dep : e->GetDependentList()) {
            out << sep << dep->url();
            sep = ", ";
        }
        out << "]";
        // The error is printed only after completion, because an archive or file entry that has
        // not started loading already answers "unknown error".
        if (e->loadComplete() && !e->error().empty()) out << " error=\"" << e->error() << "\"";
        out << "\n";
    }
}

} // namespace

std::string Ledger::Describe(const AssetManager& manager) {
    std::ostringstream out;
    out << "AssetManager: " << manager.GetAllComplete().size() << " complete, " << manager.GetAllLoading().size()
        << " loading, " << manager.asyncComplete().size() << " delivered handles, " << manager.asyncLoading().size()
        << " waiting handles\n";
    describeTable(out, "complete", manager.GetAllComplete());
    describeTable(out, "loading", manager.GetAllLoading());
    // A section is left out entirely when its owner does not exist, so a missing heading means
    // something other than a heading with a count of 0.
    if (Pool::AssetPool::hasInstance()) {
        const auto* pool = Pool::AssetPool::instance();
        out << "AssetPool: " << pool->pool().size() << " names\n" << pool->DescribeLedger();
    }
    if (SpriteManager::hasInstance()) {
        const auto* sprites = SpriteManager::instance();
        out << "SpriteManager: " << sprites->asyncObjs().size() << " paths\n" << sprites->DescribeLedger();
    }
    // existing() gives the pool or null, so the test and the fetch are one step.
    if (const auto* materials = Pool::MaterialPool::existing())
        out << "MaterialPool: " << materials->pool().size() << " materials\n" << materials->DescribeLedger();
    if (const auto* shaders = Pool::ShaderPool::existing())
        out << "ShaderPool: " << shaders->pool().size() << " shaders\n" << shaders->DescribeLedger();
    return out.str();
}

} // namespace Framework::OstraAsset
