/*
 * Runs the pack command in-process on small source trees and judges it by its exit code, its
 * captured stderr and the files it leaves. Sources are either the shared basic content or trees
 * written for a single case. The output is read back through the archive loader, the asset
 * resolver and the signature check, which shows that it can be used and not just that it exists.
 * Exit code 0 stands for success, 1 for a refusal or a finding and 2 for bad usage. The last test
 * needs no folders and covers glob matching and archive rules.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/asset/Archive.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/TextAsset.h"
#include "engine/asset/Template.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "shell/ManifestSignature.h"
#include "tools/pack/PackCommand.h"
#include "tools/pack/PackConfig.h"

using namespace kelp;
using namespace kelp::tools;
namespace fs = std::filesystem;

namespace {

// Several tests use this folder as their source, and none writes to it. Some totals below (9
// assets, 8 archives, 11 output files) are counted from its content, so adding a file there means
// changing them.
const fs::path kBasic = fs::path(KELP_TEST_DATA) / "pack/basic";

// A file that cannot be opened gives an empty string and no error, so a test that needs the file
// must check for content or existence itself. Binary mode keeps the bytes exact for comparison.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream does not create folders, so the parents are made first. The stream is a temporary and
// closes at the end of its statement, so the file is complete when the function returns.
void writeFile(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << data;
}

// Gives each test its own scratch folder and keeps the log off stderr, so that captured text is
// the command's own.
class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs apart. A folder left by an
        // interrupted run with the same id is removed before use.
        m_dir = fs::temp_directory_path() / ("kelp_pack_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Some tests require stderr to be exactly empty, which a log line would spoil. The switch
        // outlives the test, so TearDown turns it back on.
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        fs::remove_all(m_dir);
    }
    // Runs the command, keeping what it printed on stderr.
    int pack(const std::vector<std::string>& args) {
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        // Both captures have to be ended before returning, because the test library allows one
        // capture per stream at a time. What went to stdout is thrown away.
        int rc = RunPackCommand(args);
        m_err = ::testing::internal::GetCapturedStderr();
        ::testing::internal::GetCapturedStdout();
        return rc;
    }
    // A missing file reads as empty text, which the parser rejects by throwing, so the test fails
    // here and not at a later lookup.
    nlohmann::json json(const fs::path& p) { return nlohmann::json::parse(readFile(p)); }
    // A fresh m_dir/src holding only `files` (and no m_dir/out); returns the source folder.
    fs::path freshSource(const std::vector<std::pair<std::string, std::string>>& files) {
        fs::path src = m_dir / "src";
        fs::remove_all(src);
        // A manifest left by the previous case would defeat the checks that nothing was written.
        fs::remove_all(m_dir / "out");
        fs::create_directories(src);
        for (const auto& [name, data] : files) writeFile(src / name, data);
        return src;
    }

    fs::path m_dir;
    // Overwritten by every call of pack(), so it has to be checked before the next run.
    std::string m_err;
};

TEST_F(PackTest, PacksScriptsAssetsRawFilesAndManifests) {
    fs::path out = m_dir / "out";
    ASSERT_EQ(pack({kBasic.string(), out.string()}), 0) << m_err;

    nlohmann::json mapping = json(out / "ManifestMapping.json");
    ASSERT_EQ(mapping.size(), 1u);
    const auto& map = mapping["data"];
    // Mapped names are in lower case and scripts change their extension: the source
    // res/lua/Main.lua is listed as main.bytes.
    EXPECT_EQ(map["res/lua/main.bytes"], "res/lua/main.ostra3d");
    EXPECT_EQ(map["res/lua/ui/login.bytes"], "res/lua/ui/login.ostra3d");
    EXPECT_EQ(map["res/ui/atlas/login/bg.png"], "res/ui/atlas/login.ostra3d");
    EXPECT_EQ(map["res/shader/gray.shader"], "res/shader/shaders.ostra3d");
    EXPECT_EQ(map["res/ui/prefab/loginui.prefab"], "res/ui/prefab/loginui.ostra3d");
    EXPECT_FALSE(map.contains("res/ui/atlas/login/btn.png.json")) << "sprite settings are not mapped";
    // One more than the eight archives in the manifest, because the two images of the login atlas
    // share an archive while the other assets have one each.
    EXPECT_EQ(map.size(), 9u);

    nlohmann::json manifest = json(out / "Manifest.json");
    EXPECT_EQ(manifest["version"], "1.2");
    EXPECT_EQ(manifest["assetVersion"].get<std::string>().size(), 32u);
    const auto& data = manifest["data"];
    EXPECT_EQ(data.size(), 8u);
    const auto& ui = data["res/ui/prefab/loginui.ostra3d"];
    EXPECT_EQ(ui["name"], "res/ui/prefab/loginui.ostra3d");
    // Dependencies name archives and not assets, and the comparison is sensitive to their order.
    EXPECT_EQ(ui["dependencies"], (nlohmann::json{"res/material/gray.ostra3d", "res/ui/atlas/login.ostra3d"}));
    EXPECT_EQ(data["res/material/gray.ostra3d"]["dependencies"], (nlohmann::json{"res/ui/atlas/login.ostra3d"}));
    // An archive that needs no other still has the key, with an empty list.
    EXPECT_EQ(data["res/lua/main.ostra3d"]["dependencies"], nlohmann::json::array());
    EXPECT_EQ(ui["size"], fs::file_size(out / "res/ui/prefab/loginui.ostra3d"));
    EXPECT_EQ(ui["MD5"].get<std::string>().size(), 32u);
    EXPECT_EQ(ui["content"], "");

    EXPECT_EQ(readFile(out / "config/server.txt"), "host=127.0.0.1\n") << "raw files lose the raw/ prefix";

    Ref<Archive> lua = Archive::LoadFromFile((out / "res/lua/main.ostra3d").string());
    ASSERT_TRUE(lua);
    EXPECT_EQ(lua->GetAllAssetNames(), (std::vector<std::string>{"assets/res/lua/main.bytes"}));
    auto bytes = as<TextAsset>(lua->LoadAsset("assets/res/lua/main.bytes"))->bytes();
    std::string source = readFile(kBasic / "res/lua/Main.lua");
    ASSERT_EQ(bytes.size(), source.size());
    // Script bytes are stored as 255 minus the source byte, so 'a' (97) becomes 158. The sizes are
    // compared first, since the loop indexes both sides.
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 255 - static_cast<uint8_t>(source[i])) << i;
}

TEST_F(PackTest, PackedArchivesLoadAndResolveAcrossArchives) {
    fs::path out = m_dir / "out";
    ASSERT_EQ(pack({kBasic.string(), out.string()}), 0) << m_err;
    Ref<Archive> atlas = Archive::LoadFromFile((out / "res/ui/atlas/login.ostra3d").string());
    Ref<Archive> mat = Archive::LoadFromFile((out / "res/material/gray.ostra3d").string());
    ASSERT_TRUE(atlas && mat);
    EXPECT_EQ(atlas->GetAllAssetNames().size(), 2u);
    Ref<Sprite> btn = as<Sprite>(atlas->LoadAsset("assets/res/ui/atlas/login/btn.png", &Sprite::staticType()));
    ASSERT_TRUE(btn);
    // A PNG holds no sprite border, so this value shows that the settings beside the image went
    // into the archive.
    EXPECT_EQ(btn->border().x, 1);
    // The material names its texture by a path without the "assets/" prefix, which archive names
    // carry, so the resolver adds it. Paths outside the login atlas give null.
    AssetResolver::Set([&](const std::string& path, const TypeInfo* t) {
        return path.rfind("res/ui/atlas/login/", 0) == 0 ? atlas->LoadAsset("assets/" + path, t) : nullptr;
    });
    Ref<Material> m = as<Material>(mat->LoadAsset("assets/res/material/gray.mat"));
    // The resolver is global and its lambda refers to the local atlas. It is cleared before the
    // assertion, which could otherwise leave the test early with a dangling reference still
    // installed.
    AssetResolver::Set({});
    ASSERT_TRUE(m);
    // Comparing pointers proves that the material uses the atlas's own object and that loading the
    // same name again returns that object.
    EXPECT_EQ(m->mainTexture(), atlas->LoadAsset("assets/res/ui/atlas/login/bg.png").get());
}

TEST_F(PackTest, SameInputGivesIdenticalBytes) {
    ASSERT_EQ(pack({kBasic.string(), (m_dir / "a").string()}), 0) << m_err;
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // zip times have a 2 s grain
    ASSERT_EQ(pack({kBasic.string(), (m_dir / "b").string()}), 0) << m_err;
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(m_dir / "a")) {
        if (!e.is_regular_file()) continue;
        fs::path other = m_dir / "b" / fs::relative(e.path(), m_dir / "a");
        // A file missing from the second output reads as empty and so shows up as a difference.
        EXPECT_EQ(readFile(e.path()), readFile(other)) << e.path();
        ++files;
    }
    // Eight archives, two manifests and one raw file make 11. The count also catches a walk that
    // found nothing to compare.
    EXPECT_EQ(files, 11u);
}

// Each case is a small source tree with one fault that must stop the whole pack. Some faults need
// two files: A.lua and a.lua both become res/lua/a.bytes, and two templates that refer to each
// other would make their archives depend on each other in a circle.
TEST_F(PackTest, RefusesContentItCannotPack) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* expected;  // the file named on the refusal line
    } cases[] = {
        {"unknown extension", {{"res/ui/a.psd", "x"}}, "res/ui/a.psd: unknown kind"},
        {"template does not parse", {{"res/ui/prefab/a.prefab", "{oops"}}, "res/ui/prefab/a.prefab: not valid JSON"},
        {"template of bad shape", {{"res/ui/prefab/a.prefab", R"({"components":[{"fields":{}}]})"}},
         "res/ui/prefab/a.prefab: root.components[0] needs a \"type\""},
        {"missing asset", {{"res/ui/prefab/a.prefab", R"({"components":[{"type":"Image","fields":{"sprite":{"asset":"res/none.png"}}}]})"}},
         "res/ui/prefab/a.prefab: references the missing asset res/none.png"},
        {"material with missing texture", {{"res/m.mat", R"({"shader":"UI/Default","textures":{"_MainTex":"res/x.png"}})"}},
         "res/m.mat: references the missing asset res/x.png"},
        {"bad image", {{"res/a.png", "nope"}}, "res/a.png: not a PNG image"},
        {"same lower-case name", {{"res/lua/A.lua", "a"}, {"res/lua/a.lua", "b"}}, "res/lua/a.lua: another file is packed as res/lua/a.bytes"},
        {"archive cycle", {{"res/a.prefab", R"({"components":[{"type":"X","fields":{"t":{"asset":"res/b.prefab"}}}]})"},
                           {"res/b.prefab", R"({"components":[{"type":"X","fields":{"t":{"asset":"res/a.prefab"}}}]})"}},
         "archives depend on each other"},
        {"escaping archive name", {{"pack.json", R"({"archives":[{"match":"**","archive":"../x"}]})"}, {"res/a.txt", "a"}},
         "pack.json: archive name \"../x\" leaves the output folder"},
        {"colon in a name", {{"res/a:b.txt", "x"}}, "res/a:b.txt: a ':' or '\\' in a name is not packed"},
        {"raw file over an archive", {{"res/lua/main.lua", "x"}, {"raw/res/lua/main.ostra3d", "y"}},
         "raw/res/lua/main.ostra3d: the raw file would overwrite the archive res/lua/main.ostra3d (packed from res/lua/main.lua)"},
        {"raw file over the manifest", {{"res/a.txt", "a"}, {"raw/Manifest.json", "{}"}},
         "raw/Manifest.json: the raw file would overwrite the manifest Manifest.json"},
        {"raw file where an archive needs a folder", {{"res/lua/main.lua", "x"}, {"raw/res/lua", "y"}},
         "raw/res/lua: the raw file is written where the archive res/lua/main.ostra3d"},
    };
    for (const auto& c : cases) {
        fs::path src = freshSource(c.files), out = m_dir / "out";
        EXPECT_EQ(pack({src.string(), out.string()}), 1) << c.name;
        // The message is searched for anywhere in stderr, so the expected text can be just the
        // telling part of the line.
        EXPECT_NE(m_err.find(c.expected), std::string::npos) << c.name << ": " << m_err;
        EXPECT_FALSE(fs::exists(out / "Manifest.json")) << c.name << ": nothing is written";
    }
}

TEST_F(PackTest, CheckReadsContentAsTheRuntimeDoes) {
    // A real image keeps the sprite cases honest: the fault is then in the settings file and not
    // in the picture.
    const std::string png = readFile(kBasic / "res/ui/atlas/login/btn.png");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* expected;  // the finding's line
    } cases[] = {
        {"class typo", {{"res/ui/a.prefab", R"({"name": "A", "components": [{"type": "TxtEx"}]})"}},
         "res/ui/a.prefab: root (A): unknown component class TxtEx (did you mean TextEx?)"},
        {"field typo", {{"res/ui/a.prefab", R"({"children": [{"components": [{"type": "Image", "fields": {"colr": [1, 1, 1]}}]}]})"}},
         "res/ui/a.prefab: root.children[0]: Image has no field colr (did you mean color?)"},
        {"enum value", {{"res/ui/a.prefab", R"({"components": [{"type": "UIBase", "fields": {"m_uiType": "Dialg"}}]})"}},
         "res/ui/a.prefab: root: field UIBase.m_uiType: unknown value \"Dialg\" (expected one of Window, Dialog or 0..1)"},
        {"field value", {{"res/ui/a.prefab", R"({"components": [{"type": "Image", "fields": {"raycastTarget": "yes"}}]})"}},
         "res/ui/a.prefab: root: field Image.raycastTarget: expected true or false"},
        {"reference id", {{"res/ui/a.prefab", R"({"components": [{"type": "UIBase", "fields": {"m_data": [{"m_list": [{"ref": "title"}]}]}}]})"}},
         "res/ui/a.prefab: root: UIBase: reference m_data[0].m_list[0] {\"ref\":\"title\"} skipped: no object or component has the id title"},
        {"Lua syntax", {{"res/lua/Main.lua", "local ok = true\nlocal x = = 1\n"}},
         "res/lua/Main.lua:2: unexpected symbol near '='"},
        {"shader without name", {{"res/shader/a.shader", R"({"properties": {}})"}}, "res/shader/a.shader: the runtime would refuse it"},
        {"sprite rect", {{"res/a.png", png}, {"res/a.png.json", R"({"rect": "x"})"}},
         "res/a.png: the runtime would refuse it: \"rect\" must be an array of 4 numbers"},
        {"pixels per unit", {{"res/a.png", png}, {"res/a.png.json", R"({"pixelsPerUnit": 0})"}},
         "res/a.png: the runtime would refuse it: \"pixelsPerUnit\" must be a positive number"},
        {"empty font", {{"res/font/a.ttf", ""}}, "res/font/a.ttf: the runtime would refuse it"},
        {"render queue", {{"res/a.mat", R"({"shader": "UI/Default", "renderQueue": "q"})"}},
         "res/a.mat: the runtime would refuse it: \"renderQueue\" must be an integer"},
    };
    for (const auto& c : cases) {
        fs::path src = freshSource(c.files), out = m_dir / "out";
        // The --check run comes first, while there is no output folder. After the plain pack
        // further down, a manifest would exist and the check that nothing is written would fail.
        EXPECT_EQ(pack({src.string(), out.string(), "--check"}), 1) << c.name;
        EXPECT_NE(m_err.find("kelp pack: " + std::string(c.expected)), std::string::npos) << c.name << ": " << m_err;
        EXPECT_FALSE(fs::exists(out / "Manifest.json")) << c.name << ": nothing is written";
        // Without --check the same finding is a warning, so content with deliberate faults packs.
        EXPECT_EQ(pack({src.string(), out.string()}), 0) << c.name << ": " << m_err;
        EXPECT_NE(m_err.find("kelp pack: warning: " + std::string(c.expected)), std::string::npos) << c.name << ": " << m_err;
    }
    // The test content itself is clean.
    EXPECT_EQ(pack({kBasic.string(), (m_dir / "basic").string(), "--check"}), 0) << m_err;
    // Not even a warning is allowed here, which a zero exit code alone would not show.
    EXPECT_EQ(m_err, "");
    // What an asset references is read from the same pack: a skeleton finds its atlas image.
    fs::path skeleton = m_dir / "skeleton";
    // The skeleton names its texture by the path inside the source tree. The check must look it up
    // among the files being packed, because no packed archive exists to load it from.
    writeFile(skeleton / "res/skeleton/toy.png", png);
    writeFile(skeleton / "res/skeleton/toy.skeleton", R"({"atlases": [{"name": "toy", "texture": "res/skeleton/toy.png",
        "regions": {"body": [0, 0, 4, 4]}}], "bones": [{"name": "root"}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body", "attachments": {"body": {}}}]})");
    EXPECT_EQ(pack({skeleton.string(), (m_dir / "skeleton-out").string(), "--check"}), 0) << m_err;
    EXPECT_EQ(m_err, "");
}

// OUT is replaced as a whole once the new output is complete; what cannot be OUT is refused
// before anything is written.
TEST_F(PackTest, OutputIsReplacedWholeAndBadOutputsAreRefused) {
    fs::path src = m_dir / "src", out = m_dir / "out";
    writeFile(src / "res/a.txt", "a");
    writeFile(src / "res/b.txt", "b");
    ASSERT_EQ(pack({src.string(), out.string()}), 0) << m_err;
    // Packing again without this file shows whether its archive from the first run disappears.
    fs::remove(src / "res/b.txt");
    // The trailing slash must mean the same folder. A path ending in a slash has an empty last
    // component, so names derived from it without care would miss the folder's own name.
    ASSERT_EQ(pack({src.string(), out.string() + "/"}), 0) << m_err;
    EXPECT_TRUE(fs::exists(out / "res/a.ostra3d"));
    EXPECT_FALSE(fs::exists(out / "res/b.ostra3d")) << "nothing stale stays";
    // These names belong to the swap of the old output for the new one, and neither may be left
    // beside OUT.
    for (const char* sibling : {"out.kelp-pack-new", "out.kelp-pack-old"}) EXPECT_FALSE(fs::exists(m_dir / sibling));

    // An empty OUT counts as bad usage and gives 2; an OUT that exists but cannot be replaced
    // gives 1.
    EXPECT_EQ(pack({src.string(), ""}), 2);
    EXPECT_NE(m_err.find("OUT is empty"), std::string::npos) << m_err;
    writeFile(m_dir / "file", "keep");
    EXPECT_EQ(pack({src.string(), (m_dir / "file").string()}), 1);
    EXPECT_NE(m_err.find("OUT exists and is not a folder"), std::string::npos) << m_err;
    EXPECT_EQ(readFile(m_dir / "file"), "keep");
    // Replacing OUT deletes what is in it, so a folder holding files that the command did not
    // write is refused and its content kept.
    writeFile(m_dir / "mine/notes.txt", "keep");
    EXPECT_EQ(pack({src.string(), (m_dir / "mine").string()}), 1);
    EXPECT_NE(m_err.find("did not write"), std::string::npos) << m_err;
    EXPECT_EQ(readFile(m_dir / "mine/notes.txt"), "keep");
    // A refused plan leaves the previous output as it was.
    writeFile(src / "res/bad.png", "nope");
    EXPECT_EQ(pack({src.string(), out.string()}), 1);
    // The refusal comes before the swap, so the archive of the last good run is still there.
    EXPECT_TRUE(fs::exists(out / "res/a.ostra3d"));
}

TEST_F(PackTest, SignWritesAVerifiableSignatureBesideTheManifest) {
    // The key pair is generated on each run, so no private key has to be kept with the test
    // content.
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    std::string pem = (m_dir / "key.pem").string();
    FILE* f = std::fopen(pem.c_str(), "wb");
    // Without a cipher the key is written unencrypted, and reading it needs no passphrase.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    // The file has to be closed before the command opens it, or buffered bytes might be missing.
    std::fclose(f);
    EVP_PKEY_free(key);
    fs::path out = m_dir / "out";
    ASSERT_EQ(pack({kBasic.string(), out.string(), "--sign", pem}), 0) << m_err;
    std::string signature = readFile(out / "Manifest.json.sig"), error;
    // Taking the last character off an empty string is undefined, so this check has to stop the
    // test first.
    ASSERT_FALSE(signature.empty());
    // The signature file ends with one character that is not part of the signature, and it is
    // removed before verifying.
    signature.pop_back();
    std::string publicKey = Framework::ManifestSignature::PublicKeyOf(pem, error);
    // The signature covers the exact bytes of the manifest file. Parsing the JSON and writing it
    // again could change spacing or order and make the check fail.
    EXPECT_TRUE(Framework::ManifestSignature::Verify(readFile(out / "Manifest.json"), signature, publicKey, error)) << error;
    // A key that cannot be read refuses the pack before anything is written.
    EXPECT_EQ(pack({kBasic.string(), (m_dir / "out2").string(), "--sign", (m_dir / "none.pem").string()}), 1);
    EXPECT_NE(m_err.find("--sign: cannot read the key file"), std::string::npos) << m_err;
    // The key is tried before the output folder is made, so a bad path leaves nothing behind.
    EXPECT_FALSE(fs::exists(m_dir / "out2"));
}

TEST_F(PackTest, RefusesSymbolicLinks) {
    fs::path src = m_dir / "src";
    writeFile(src / "res/a.txt", "a");
    // Creating a link just records the path, so the test does not depend on the target existing.
    // The link itself is the reason for the refusal.
    fs::create_symlink("/etc/hostname", src / "res/link.txt");
    EXPECT_EQ(pack({src.string(), (m_dir / "out").string()}), 1);
    EXPECT_NE(m_err.find("res/link.txt: symbolic links are not packed"), std::string::npos) << m_err;
}

TEST_F(PackTest, BadUsageExitsWithTwo) {
    // In order: no arguments, OUT missing, one argument too many, --config without a value, an
    // unknown option, a source folder that does not exist and a config file that does not exist.
    std::vector<std::vector<std::string>> bad = {
        {}, {kBasic.string()}, {kBasic.string(), "out", "extra"}, {kBasic.string(), "out", "--config"},
        {kBasic.string(), "out", "--fast"}, {(m_dir / "none").string(), "out"},
        {kBasic.string(), "out", "--config", (m_dir / "none.json").string()}};
    for (const auto& args : bad) {
        // The exit code tells a wrong call (2) from content that is refused (1), and the usage
        // text must come with it.
        EXPECT_EQ(pack(args), 2) << args.size();
        EXPECT_NE(m_err.find("usage: kelp pack"), std::string::npos);
    }
}

TEST(PackConfigTest, GlobsAndFolders) {
    struct Case { const char* pattern; const char* path; bool match; } cases[] = {
        {"res/ui/*.png", "res/ui/a.png", true},       {"res/ui/*.png", "res/ui/sub/a.png", false},
        {"res/**/*.png", "res/a.png", true},          {"res/**/*.png", "res/ui/sub/a.png", true},
        {"res/**", "res/x/y.txt", true},              {"res/?.txt", "res/a.txt", true},
        {"res/?.txt", "res/ab.txt", false},           {"**/*.mat", "res/material/a.mat", true},
        {"res/ui/a.png", "res/ui/a.png", true},       {"res/ui/a.png", "res/ui/a.pngx", false},
        {"**/a/**/b/*.png", "x/a/y/z/b/c.png", true}, {"*/**/*", "a", false},
    };
    for (auto& c : cases) EXPECT_EQ(GlobMatch(c.pattern, c.path), c.match) << c.pattern << " " << c.path;
    // Many "**/" and "*" against a deep path that does not match end at once (they once took
    // exponential time).
    std::string manyFolders, deep;
    // Twelve wildcards can share up to 40 folders in more than 200 billion ways, so a matcher that
    // tries each split would not finish.
    for (int i = 0; i < 12; ++i) manyFolders += "**/";
    for (int i = 0; i < 40; ++i) deep += "d" + std::to_string(i) + "/";
    EXPECT_FALSE(GlobMatch(manyFolders + "*.none", deep + "f.png"));
    // The same trap within one name: each star can stop at many places, and no choice helps
    // because the text has no b.
    EXPECT_FALSE(GlobMatch("*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(200, 'a')));
    // A long pattern that does match guards against a shortcut that gives up too early.
    EXPECT_TRUE(GlobMatch(manyFolders + "*.png", deep + "f.png"));
    std::string error;
    auto config = PackConfig::Parse(R"({"archives":[{"match":"Res/UI/","archive":"res/UI/All"},{"match":"**/*.mat","archive":"mats.ostra3d"}]})", &error);
    ASSERT_TRUE(config) << error;
    // The rule is compared in lower case, and its trailing slash stands for everything below the
    // folder. The archive name is put in lower case too and gets the extension, so res/UI/All
    // becomes res/ui/all.ostra3d.
    EXPECT_EQ(config->archiveFor("res/ui/a/b.png"), "res/ui/all.ostra3d");
    // A name that already has the extension does not get a second one.
    EXPECT_EQ(config->archiveFor("res/m/x.mat"), "mats.ostra3d");
    // An empty result means that no rule applies to the path.
    EXPECT_EQ(config->archiveFor("res/m/x.png"), "");
    // The faults are a list at the top level, rules that are not a list, a rule without an
    // archive, a version that is not text and an absolute archive path.
    for (const char* bad : {"[]", R"({"archives":{}})", R"({"archives":[{"match":"a"}]})", R"({"version":1})",
                            R"({"archives":[{"match":"a","archive":"/abs"}]})"})
        EXPECT_FALSE(PackConfig::Parse(bad, &error)) << bad;
}

} // namespace
