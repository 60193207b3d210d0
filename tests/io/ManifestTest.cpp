/*
 * Checks two tables that are read from and written to JSON: one lists archives with their
 * dependencies, the other maps asset names to archive names. Entries are added, replaced, looked
 * up and removed, then texts are parsed, written out and compared. Lookups of unknown names give a
 * harmless answer, while malformed texts throw. The two tables treat a repeated name differently:
 * the first replaces the entry, the second keeps it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "io/ManifestConfig.h"
#include "io/ManifestMappingConfig.h"

using namespace Framework::IO;

namespace {

// Collects error lines of the engine log while alive.
struct ErrorLines {
    std::vector<std::string> lines;
    // Handle of the log callback, needed to remove it again.
    int id;
    ErrorLines() {
        kelp::Log::SetStderrEnabled(false);
        // The callback holds this object's address, so the object must stay where it is until the
        // destructor has removed the callback. Stderr is off meanwhile, so expected errors do not
        // clutter the test output.
        id = kelp::Log::AddThreadedCallback([this](const std::string& c, const std::string&, kelp::LogType t) {
            if (t == kelp::LogType::Error) lines.push_back(c);
        });
    }
    ~ErrorLines() {
        kelp::Log::RemoveThreadedCallback(id);
        kelp::Log::SetStderrEnabled(true);
    }
};

// Builds an entry with a name and dependencies; its other members keep their defaults.
std::shared_ptr<Manifest> archive(std::string name, std::vector<std::string> deps = {}) {
    auto m = std::make_shared<Manifest>();
    m->setName(std::move(name));
    m->setDependencies(std::move(deps));
    return m;
}

TEST(ManifestConfig, EntriesAddReplaceRemoveAndClear) {
    ManifestConfig c;
    c.setVersion("7");
    c.setAssetVersion("1.0.3");
    // An unknown name gives an empty list or a null pointer, not an exception.
    EXPECT_TRUE(c.GetDependencies("none").empty());
    EXPECT_EQ(c.Get("none"), nullptr);

    c.Add(archive("res/ui.ostra3d", {"res/font.ostra3d"}));
    // Same name again: the new dependency list replaces the old one and the table still holds one
    // entry.
    c.Add(archive("res/ui.ostra3d", {"res/atlas.ostra3d", "res/font.ostra3d"}));
    ASSERT_TRUE(c.Contains("res/ui.ostra3d"));
    EXPECT_EQ(c.GetDependencies("res/ui.ostra3d"), (std::vector<std::string>{"res/atlas.ostra3d", "res/font.ostra3d"}));
    EXPECT_EQ(c.data().size(), 1u);

    c.Remove("res/ui.ostra3d");
    // Removing an absent name does nothing.
    c.Remove("res/ui.ostra3d");
    EXPECT_FALSE(c.Contains("res/ui.ostra3d"));

    c.Add(archive("a"));
    // Clear empties the entries and the asset version but keeps the version.
    c.Clear();
    EXPECT_EQ(c.version(), "7");
    EXPECT_EQ(c.assetVersion(), "");
    EXPECT_TRUE(c.data().empty());
}

TEST(ManifestConfig, JsonRoundTripKeepsEveryMember) {
    // The size does not fit in 32 bits, the unknown member "extra" is skipped, and the second
    // archive leaves out all members but its name.
    auto c = ManifestConfig::FromJson(R"({"version":"3","assetVersion":"1.2","extra":1,"data":{
        "res/a.ostra3d":{"name":"res/a.ostra3d","MD5":"abc","size":9000000000,"dependencies":["res/b.ostra3d"],"content":"x"},
        "res/b.ostra3d":{"name":"res/b.ostra3d"}}})");
    EXPECT_EQ(c->version(), "3");
    EXPECT_EQ(c->assetVersion(), "1.2");
    auto a = c->Get("res/a.ostra3d");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->MD5(), "abc");
    EXPECT_EQ(a->size(), 9000000000);
    EXPECT_EQ(a->content(), "x");
    EXPECT_EQ(c->GetDependencies("res/a.ostra3d"), std::vector<std::string>{"res/b.ostra3d"});
    EXPECT_TRUE(c->GetDependencies("res/b.ostra3d").empty());

    std::string text = c->ToJson();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // rfind from position 0 tests for a prefix. It fixes the member order and shows that "extra"
    // is not written back.
    EXPECT_EQ(text.rfind(R"({"version":"3","assetVersion":"1.2","data":{"res/a.ostra3d":{"name":"res/a.ostra3d","MD5":"abc",)", 0), 0u)
        << text;
    // Reading the written text and writing it again changes nothing.
    EXPECT_EQ(ManifestConfig::FromJson(text)->ToJson(), text);
}

TEST(ManifestConfig, BadTextsThrowClearErrors) {
    // Covers empty and non-JSON text, a wrong top-level type and members of the wrong type. The
    // last size is 2^64 - 1, beyond a signed 64-bit number.
    const char* bad[] = {
        "", "not json", "[1,2]", R"({"version":3})", R"({"data":[]})", R"({"data":{"a":5}})",
        R"({"data":{"a":{"size":"big"}}})", R"({"data":{"a":{"dependencies":"b"}}})",
        R"({"data":{"a":{"dependencies":[1]}}})", R"({"data":{"a":{"size":18446744073709551615}}})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            ManifestConfig::FromJson(text);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The prefix tells a reader of the log which table the error came from.
            EXPECT_EQ(std::string(e.what()).rfind("ManifestConfig: ", 0), 0u) << e.what();
        }
    }
}

TEST(ManifestMappingConfig, PreparedEntriesAndLookups) {
    ManifestMappingConfig prepared(true);
    EXPECT_EQ(prepared.Get("res/lua/main.bytes"), "res/lua/main.ostra3d");
    EXPECT_EQ(prepared.Get("res/lua/global.bytes"), "res/lua/global.ostra3d");
    // A name without an entry comes back unchanged.
    EXPECT_EQ(prepared.Get("res/ui/prefab/login.prefab"), "res/ui/prefab/login.prefab");
    EXPECT_TRUE(ManifestMappingConfig(false).data().empty());
    ManifestMappingConfig copy(prepared.data());
    EXPECT_TRUE(copy.Contains("res/lua/main.bytes"));
}

TEST(ManifestMappingConfig, DuplicateKeepsFirstAndLogs) {
    ErrorLines log;
    ManifestMappingConfig m;
    m.Add("a.prefab", "first.ostra3d");
    m.Add("a.prefab", "second.ostra3d");
    // Add reports a duplicate and TryAdd passes over it silently, so one line is logged for two
    // attempts. An empty asset or archive name is ignored without a message.
    m.TryAdd("a.prefab", "third.ostra3d");
    m.Add("", "x.ostra3d");
    m.Add("b.prefab", "");
    EXPECT_EQ(m.Get("a.prefab"), "first.ostra3d");
    EXPECT_EQ(log.lines, std::vector<std::string>{"资源名: a.prefab 重复"});
    EXPECT_EQ(m.data().size(), 1u);
    m.TryAdd("c.prefab", "c.ostra3d");
    EXPECT_TRUE(m.Contains("c.prefab"));
}

TEST(ManifestMappingConfig, JsonHoldsOnlyWhatTheTextHolds) {
    auto m = ManifestMappingConfig::FromJson(R"({"data":{"res/ui/a.prefab":"res/ui.ostra3d"}})");
    EXPECT_EQ(m->Get("res/ui/a.prefab"), "res/ui.ostra3d");
    // Parsing does not bring in the prepared entries, so this name maps to itself.
    EXPECT_EQ(m->Get("res/lua/main.bytes"), "res/lua/main.bytes");
    EXPECT_EQ(m->ToJson(), R"({"data":{"res/ui/a.prefab":"res/ui.ostra3d"}})");
    // A missing "data" member is accepted as an empty table, whereas one of the wrong type throws
    // below.
    EXPECT_TRUE(ManifestMappingConfig::FromJson("{}")->data().empty());
    for (const char* text : {"{", "3", R"({"data":{"a":1}})", R"({"data":"a"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ManifestMappingConfig::FromJson(text), std::runtime_error);
    }
}

} // namespace
