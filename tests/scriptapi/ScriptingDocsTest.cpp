// The reference part of docs/scripting.md must be what the registration docs of every bound class
// generate; KELP_UPDATE_DOCS=1 test_scriptapi --gtest_filter='ScriptingDocs.*' rewrites it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/lua/BindingRegistry.h"
#include "engine/lua/Docs.h"
#include "engine/lua/State.h"

namespace {

const char* kMarker = "<!-- Everything below is generated from the bindings. -->\n";

TEST(ScriptingDocs, ReferenceCoversTheScriptSurface) {
    kelp::lua::State vm;
    kelp::lua::BindingRegistry::instance().openAll(vm);
    std::string reference = kelp::lua::DocsMarkdown(vm);
    for (const char* table : {"## LuaHelper", "## App", "## Framework.Util", "## Framework.OstraAsset.AsyncAsset",
                              "## Framework.IO.ManifestConfig", "## Engine.Quarl", "## Engine.Time", "## Lua"})
        EXPECT_NE(reference.find(table), std::string::npos) << table;
    std::string path = std::string(KELP_SOURCE_DIR) + "/docs/scripting.md";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    size_t cut = doc.find(kMarker);
    ASSERT_NE(cut, std::string::npos) << "no marker in " << path;
    std::string generated = doc.substr(0, cut + std::string(kMarker).size()) + "\n" + reference;
    if (std::getenv("KELP_UPDATE_DOCS")) {
        std::ofstream(path, std::ios::trunc) << generated;
        return;
    }
    EXPECT_TRUE(doc == generated) << path << " differs from what the bindings generate; regenerate it with "
                                  << "KELP_UPDATE_DOCS=1 test_scriptapi --gtest_filter=ScriptingDocs.*";
}

} // namespace
