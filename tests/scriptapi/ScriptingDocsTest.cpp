// Regenerates the reference part of docs/scripting.md from the registration docs of every bound
// class: KELP_UPDATE_DOCS=1 test_scriptapi --gtest_filter='ScriptingDocs.*'. Without the variable
// it only checks that the reference can be built and names the main tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/lua/Docs.h"
#include "engine/lua/State.h"
#include "scriptapi/ScriptBindings.h"

namespace {

const char* kMarker = "<!-- Everything below is generated from the bindings. -->\n";

TEST(ScriptingDocs, ReferenceCoversTheScriptSurface) {
    kelp::lua::State vm;
    ScriptBindings::OpenAll(vm);
    std::string reference = kelp::lua::DocsMarkdown(vm);
    for (const char* table : {"## LuaHelper", "## App", "## Framework.Util", "## Framework.OstraAsset.AsyncAsset",
                              "## Framework.IO.ManifestConfig", "## Engine.Quarl", "## Engine.Time", "## Lua"})
        EXPECT_NE(reference.find(table), std::string::npos) << table;
    if (!std::getenv("KELP_UPDATE_DOCS")) return;
    std::string path = std::string(KELP_SOURCE_DIR) + "/docs/scripting.md";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    size_t cut = doc.find(kMarker);
    ASSERT_NE(cut, std::string::npos) << "no marker in " << path;
    doc = doc.substr(0, cut + std::string(kMarker).size()) + "\n" + reference;
    std::ofstream(path, std::ios::trunc) << doc;
}

} // namespace
