/*
 * Runs Lua chunks against the functions and classes the shell and the engine expose to scripts,
 * then checks from C++ what the chunks left behind. run() gives an empty string when a chunk
 * succeeds and the error text otherwise, so a failed assert inside Lua shows up in the failed C++
 * comparison. Refusals are tested the other way round: the text must not be empty, and often must
 * contain a certain phrase. File tests work in the persistent folder, which lies directly below
 * root, so a path that climbs out by one level would land in root, where the tests look for it.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <fstream>

#include "ScriptFixture.h"
#include "engine/host/Application.h"
#include "engine/host/Settings.h"
#include "engine/ui/LogViewer.h"
#include "shell/App.h"
#include "shell/ManifestSignature.h"
#include "shell/Util.h"

namespace {

using LuaHelperAppTest = ScriptFixture;

// A named Lua chunk that asserts its own expectations. The name is printed on failure, because the
// chunks run in one loop.
struct Case {
    const char* name;
    const char* code;
};

// Lengths and offsets count UTF-16 units, not bytes or characters. The emoji takes two, so 'a😀'
// has length 3, and Substring('a😀b', 1, 2) returns the whole emoji. A range must fit:
// Substring('abc', 2, 2) would end at 4, past the length of 3, and is an error, not a shorter
// result. An empty separator table makes Split cut at white space, and a separator of several
// bytes counts as one character.
TEST_F(LuaHelperAppTest, TextHelpers) {
    // The rounding values are exact halves in binary, so they show the rule itself: 0.125 with F2
    // gives 0.13, where rounding to even would give 0.12, and -2.25 with F1 moves away from zero
    // to -2.3. A negative that rounds to zero loses its sign, so -0.001 prints as 0.00.
    for (const Case& c : std::initializer_list<Case>{
        {"blank format unchanged", "assert(LuaHelper.TextFormat('  ', 1) == '  ') assert(LuaHelper.TextFormat(nil) == nil)"},
        {"numbered items", "assert(LuaHelper.TextFormat('{0}-{1}', 3, 'x') == '3-x')"},
        {"repeat and order", "assert(LuaHelper.TextFormat('{1}{0}{1}', 'a', 'b') == 'bab')"},
        {"braces", "assert(LuaHelper.TextFormat('{{{0}}}', 7) == '{7}')"},
        {"alignment", "assert(LuaHelper.TextFormat('[{0,4}][{1,-3}]', 5, 'a') == '[   5][a  ]')"},
        {"formats", R"(
            local s = LuaHelper.TextFormat('{0:F2}|{1:D3}|{2:N0}|{3:X}|{4:0.0}|{5:P1}|{6:#,##0.##}', 1.25, 7, 1234567, 255, 2.5, 0.5, 1234.5)
            assert(s == '1.25|007|1,234,567|FF|2.5|50.0 %|1,234.5', s))"},
        {"halves round away from zero", R"(
            local s = LuaHelper.TextFormat('{0:F0} {1:F2} {2:F0} {3:F2} {4:N2} {5:F1} {6:0.#}', 2.5, 0.125, 9.5, -0.001, 1234.5, -2.25, 0.25)
            assert(s == '3 0.13 10 0.00 1,234.50 -2.3 0.3', s))"},
        {"values", "assert(LuaHelper.TextFormat('{0} {1} {2} {3}', true, nil, 0.5, 2.0) == 'True  0.5 2')"},
        {"bad format", "assert(not pcall(LuaHelper.TextFormat, '{0', 1)) assert(not pcall(LuaHelper.TextFormat, 'a}', 1))"},
        {"missing value", "local ok, e = pcall(LuaHelper.TextFormat, '{2}', 1) assert(not ok and e:find('argument list'))"},
        {"bezier", R"(
            local V = Engine.Vector2
            local s, m, e = V(0, 0), V(2, 4), V(4, 0)
            local a, b, c = LuaHelper.Beizier(s, m, e, 0), LuaHelper.Beizier(s, m, e, 1), LuaHelper.Beizier(s, m, e, 0.5)
            assert(a.x == 0 and a.y == 0 and b.x == 4 and b.y == 0 and c.x == 2 and c.y == 2))"},
        {"length in UTF-16 units", "assert(LuaHelper.Length(nil) == 0 and LuaHelper.Length('') == 0 and LuaHelper.Length('héllo') == 5"
                                   " and LuaHelper.Length('a😀') == 3)"},
        {"substring", "assert(LuaHelper.Substring(nil, 0, 1) == nil and LuaHelper.Substring('', 3, 1) == ''"
                      " and LuaHelper.Substring('a😀b', 1, 2) == '😀' and LuaHelper.Substring('héllo', 1, 3) == 'éll')"},
        {"substring out of range", "assert(not pcall(LuaHelper.Substring, 'abc', 2, 2)) assert(not pcall(LuaHelper.Substring, 'abc', -1, 1))"},
        {"starts, ends, contains", R"(
            assert(LuaHelper.StartsWith('hello', 'he') and not LuaHelper.StartsWith('hello', 'lo'))
            assert(LuaHelper.EndsWith('hello', 'lo') and LuaHelper.Contains('hello', 'ell') and LuaHelper.Contains('x', ''))
            assert(not LuaHelper.StartsWith(nil, 'a') and not LuaHelper.EndsWith('a', nil) and not LuaHelper.Contains(nil, nil)))"},
        {"split", R"(
            local p = LuaHelper.Split('a,,b', ',')
            assert(#p == 3 and p[1] == 'a' and p[2] == '' and p[3] == 'b')
            assert(#LuaHelper.Split(nil, ',') == 0)
            local q = LuaHelper.Split('1;2,3', {';', ','})
            assert(#q == 3 and q[3] == '3')
            local w = LuaHelper.Split('a b\tc', {})
            assert(#w == 3 and w[2] == 'b' and #LuaHelper.Split('a b') == 2)
            local u = LuaHelper.Split('甲、乙', '、')
            assert(#u == 2 and u[2] == '乙'))"},
         })
        EXPECT_EQ(run(c.code), "") << c.name;
}

TEST_F(LuaHelperAppTest, StoredSettingsFollowUtilsRules) {
    // A stored value wins over the default even when it is not a valid true: 'true' in lower case
    // reads as false although the default is true. SetBool therefore has to write 'True'.
    // DeleteAll comes after Save, so values already saved must disappear as well.
    EXPECT_EQ(run(R"(
        LuaHelper.SetString('flag', 'true')
        assert(LuaHelper.GetBool('flag', true) == false, 'only True counts')
        LuaHelper.SetBool('b', true)
        assert(LuaHelper.GetString('b', '') == 'True')
        assert(LuaHelper.GetBool('missing', true) == true and LuaHelper.GetInt('missing', 7) == 7)
        LuaHelper.SetInt('i', 42) LuaHelper.SetFloat('f', 0.5)
        assert(LuaHelper.GetInt('i', 0) == 42 and LuaHelper.GetFloat('f', 0) == 0.5)
        LuaHelper.DeleteKey('i')
        assert(LuaHelper.GetInt('i', -1) == -1)
        LuaHelper.Save()
        LuaHelper.DeleteAll()
        assert(LuaHelper.GetString('b', 'gone') == 'gone'))"),
              "");
    // Keys are hashed as Util does.
    EXPECT_EQ(run("LuaHelper.SetString('k', 'v')"), "");
    // Lua wrote the value and C++ reads it, which works only if both derive the same stored key
    // from "k".
    EXPECT_EQ(Framework::Util::GetString("k"), "v");
}

TEST_F(LuaHelperAppTest, FilesStayBelowTheWritableFolder) {
    std::filesystem::create_directories(persistent / "img");
    std::ofstream(persistent / "img" / "a.png") << "png";
    // FileExists is false for 'img' because that is a folder. WriteAllBytes creates the missing
    // folders new/dir. The content with a zero byte in the middle must arrive whole, all four
    // bytes, and the shorter second write must replace the file without leaving a tail of the
    // first.
    EXPECT_EQ(run(R"(
        assert(LuaHelper.FileExists('assets/img/a.png'))
        assert(LuaHelper.FileExists('img/a.png') and not LuaHelper.FileExists('img') and not LuaHelper.FileExists(''))
        assert(LuaHelper.GetMD5('nothing/here') == '')
        assert(LuaHelper.GetMD5('img/a.png') == Framework.Util.GetBytesMD5('png'))
        LuaHelper.WriteAllBytes('new/dir/b.bin', 'ab\0c')
        assert(LuaHelper.GetMD5('new/dir/b.bin') == Framework.Util.GetBytesMD5('ab\0c'))
        LuaHelper.WriteAllBytes('new/dir/b.bin', 'x')
        assert(LuaHelper.GetMD5('new/dir/b.bin') == Framework.Util.GetBytesMD5('x')))"),
              "");
    // Paths that leave the folder are refused and nothing is written.
    for (const char* bad : {"../escape.txt", "a/../../escape.txt", "/tmp/kelp_escape.txt", "..\\escape.txt"}) {
        // Long brackets keep Lua from reading escapes, so the path with a backslash reaches the
        // function as written.
        std::string msg = run(std::string("LuaHelper.WriteAllBytes([[") + bad + "]], 'x')");
        EXPECT_NE(msg.find("writable data folder"), std::string::npos) << bad << ": " << msg;
        // The reading functions must raise an error here too. Answering false or an empty hash
        // would look like a file that is merely absent.
        EXPECT_NE(run(std::string("LuaHelper.FileExists([[") + bad + "]])"), "") << bad;
        EXPECT_NE(run(std::string("LuaHelper.GetMD5([[") + bad + "]])"), "") << bad;
    }
    // This is where "../escape.txt" would end up. In "a/../../escape.txt" the first two parts
    // cancel out, and the remaining step up leads to the same place.
    EXPECT_FALSE(std::filesystem::exists(root / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/kelp_escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(persistent / "new" / "b.bin.tmp"));
}

TEST_F(LuaHelperAppTest, DeletingKeepsToTheWritableFolder) {
    std::filesystem::create_directories(persistent / "cache" / "deep");
    std::ofstream(persistent / "cache" / "deep" / "x") << "x";
    std::ofstream(persistent / "one.txt") << "1";
    std::ofstream(root / "outside.txt") << "o";
    std::string base = persistent.string();
    // An absolute path is accepted when it lies inside the folder, and a directory goes with
    // everything in it.
    EXPECT_EQ(run("LuaHelper.DeleteFileOrDirectory(LuaHelper.persistentDataPath .. '/cache')"), "");
    // Deleting something that does not exist is not an error, so scripts need not check first.
    EXPECT_EQ(run("LuaHelper.DeleteFileOrDirectory('one.txt') LuaHelper.DeleteFileOrDirectory('absent')"), "");
    EXPECT_FALSE(std::filesystem::exists(persistent / "cache"));
    EXPECT_FALSE(std::filesystem::exists(persistent / "one.txt"));
    // base is the writable folder itself, which may not be deleted. base + "/../outside.txt"
    // starts with the folder's path as text but resolves outside it, so comparing prefixes without
    // resolving the path would let it through.
    for (std::string bad : {(root / "outside.txt").string(), base, base + "/../outside.txt", std::string("../outside.txt")})
        EXPECT_NE(run("LuaHelper.DeleteFileOrDirectory([[" + bad + "]])"), "") << bad;
    EXPECT_TRUE(std::filesystem::exists(root / "outside.txt"));
    EXPECT_TRUE(std::filesystem::exists(persistent));
}

// Every file function follows the same path rule: absolute paths inside the folder work, a
// planted link leaving it is refused, the folder itself and the open settings store survive.
TEST_F(LuaHelperAppTest, OneRuleForEveryFileFunction) {
    namespace fs = std::filesystem;
    // Opens the settings store inside the writable folder, so its files lie where scripts may
    // otherwise delete.
    kelp::Settings::Open(persistent.string());
    kelp::Settings::SetString("kept", "yes");
    // The target does not exist. A write that followed the link would create it, which the check
    // on outside.bin further down would notice.
    fs::create_symlink(root / "outside.bin", persistent / "link.bin");
    std::ofstream(persistent / "in.txt") << "in";
    std::string p = persistent.string();
    // Framework.Util must accept the same paths as LuaHelper, relative and absolute alike, and
    // both must give the same hash for the same file.
    EXPECT_EQ(run("assert(LuaHelper.FileExists([[" + p + "/in.txt]]))"
                  "assert(LuaHelper.GetMD5([[" + p + "/in.txt]]) == Framework.Util.GetBytesMD5('in'))"
                  "assert(Framework.Util.GetMD5([[" + p + "/in.txt]]) == Framework.Util.GetBytesMD5('in'))"
                  "assert(Framework.Util.GetMD5('in.txt') == Framework.Util.GetBytesMD5('in'))"
                  "LuaHelper.WriteAllBytes([[" + p + "/abs.bin]], 'a')"),
              "");
    EXPECT_TRUE(fs::exists(persistent / "abs.bin"));
    // The empty path, '.' and 'x/..' all resolve to the folder itself. The settings entries name
    // the store's database and its write-ahead log, which must not be removed while the store is
    // open.
    const char* refused[] = {"Framework.Util.WriteAllBytes('link.bin', 'x')", "Framework.Util.WriteAllText('link.bin', 'x')",
                             "LuaHelper.WriteAllBytes('link.bin', 'x')",       "Framework.Util.GetMD5('/etc/hostname')",
                             "LuaHelper.DeleteFileOrDirectory('.')",           "LuaHelper.DeleteFileOrDirectory('')",
                             "LuaHelper.DeleteFileOrDirectory('settings.db')", "LuaHelper.DeleteFileOrDirectory('x/..')",
                             "LuaHelper.DeleteFileOrDirectory('settings.db-wal')"};
    // Looking for the start of the path message, not just any error, makes sure that the path rule
    // refused the call and not, say, a missing function.
    for (const char* code : refused) EXPECT_NE(run(code).find("path \""), std::string::npos) << code;
    EXPECT_FALSE(fs::exists(root / "outside.bin"));
    EXPECT_TRUE(fs::exists(persistent / "in.txt"));
    // The store still answers after the refused deletions.
    EXPECT_EQ(kelp::Settings::GetString("kept"), "yes");
    kelp::Settings::Close();
}

TEST_F(LuaHelperAppTest, ManifestsAreParsedAndInstalled) {
    // The two ways to read a manifest differ in effect: UpdateManifestConfig installs it in App,
    // while StringToManifestConfig returns a record and leaves App at 1.2.3. Repeated reads of
    // App.manifest must give the same userdata, otherwise comparing records in Lua with == would
    // fail. A name without an entry has an empty dependency list, not nil. The mapping answers for
    // res/lua/main.bytes although the JSON text does not list it.
    EXPECT_EQ(run(R"(
        LuaHelper.UpdateManifestConfig('{"version":"3","assetVersion":"1.2.3","data":{"ui.ostra3d":{"name":"ui.ostra3d","MD5":"ab","size":10,"dependencies":["base.ostra3d"]}}}')
        assert(App.assetVersion == '1.2.3')
        local m = App.manifest
        assert(m == App.manifest, 'one userdata per record')
        assert(m.version == '3' and m:Contains('ui.ostra3d'))
        local e = m:Get('ui.ostra3d')
        assert(e.size == 10 and e.MD5 == 'ab' and e.dependencies[1] == 'base.ostra3d')
        assert(#m:GetDependencies('none') == 0 and m.data['ui.ostra3d'] == e)
        local parsed = LuaHelper.StringToManifestConfig('{"assetVersion":"9"}')
        assert(parsed.assetVersion == '9' and App.assetVersion == '1.2.3', 'parse only')
        LuaHelper.UpdateManifestMappingConfig('{"data":{"res/a.png":"ui.ostra3d"}}')
        assert(App.manifestMapping:Get('res/a.png') == 'ui.ostra3d')
        assert(App.manifestMapping:Get('res/lua/main.bytes') == 'res/lua/main.bytes'))"),
              "");
    // Malformed texts are errors and change nothing.
    EXPECT_NE(run("LuaHelper.UpdateManifestConfig('{oops')"), "");
    // This is valid JSON but an array, so the shape of the document is checked and not just its
    // syntax.
    EXPECT_NE(run("LuaHelper.UpdateManifestMappingConfig('[1]')"), "");
    // Both values come from the installs at the top, so neither failed update replaced anything.
    EXPECT_EQ(Framework::App::assetVersion(), "1.2.3");
    EXPECT_EQ(Framework::App::manifestMapping()->Get("res/a.png"), "ui.ostra3d");
}

// With a manifest public key configured, only a signed manifest installs.
TEST_F(LuaHelperAppTest, ASignedManifestIsRequiredWhenAKeyIsSet) {
    // A new key pair is generated for every run, so no private key has to be kept with the tests.
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    std::string pem = (root / "key.pem").string();
    FILE* f = std::fopen(pem.c_str(), "wb");
    // The null cipher writes the key without a passphrase, so reading it back later needs no
    // prompt. PublicKeyOf and Sign take the path of this file, which is why the key object can be
    // freed right after.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    EVP_PKEY_free(key);
    std::string error, text = R"({"assetVersion":"7","data":{}})";
    auto info = std::make_shared<Framework::AppInfo>();
    // Setting the public key is what turns the signature check on. The other tests install
    // unsigned manifests without one.
    info->setManifestPublicKey(Framework::ManifestSignature::PublicKeyOf(pem, error));
    Framework::App::Init(info);
    // Text and signature are passed as Lua globals instead of being pasted into the chunk, so the
    // installed bytes are exactly the signed ones, with no quoting in between.
    vm->globals().set("text", text);
    vm->globals().set("signature", Framework::ManifestSignature::Sign(text, pem, error));
    EXPECT_NE(run("LuaHelper.UpdateManifestConfig(text)").find("no signature was given; nothing is installed"), std::string::npos);
    // A single added space is enough: the signature covers the exact text, not its JSON meaning.
    EXPECT_NE(run("LuaHelper.UpdateManifestConfig(text .. ' ', signature)").find("does not match"), std::string::npos);
    // Checked before the valid install, because afterwards the version would be 7 in either case.
    EXPECT_NE(Framework::App::assetVersion(), "7");
    EXPECT_EQ(run("LuaHelper.UpdateManifestConfig(text, signature)"), "");
    EXPECT_EQ(Framework::App::assetVersion(), "7");
}

TEST_F(LuaHelperAppTest, ApplicationFunctions) {
    // Some of these calls are only required not to raise an error. Those with an effect on the
    // host are checked from C++ below.
    EXPECT_EQ(run(R"(
        assert(LuaHelper.isEditor == false)
        assert(LuaHelper.persistentDataPath == Framework.PathUtil.persistentDataPath)
        LuaHelper.targetFrameRate = 30
        assert(LuaHelper.targetFrameRate == 30)
        assert(LuaHelper.GetProfilerData() == '')
        LuaHelper.SetClipboardData('copied')
        LuaHelper.OpenURL('https://example.invalid/')
        LuaHelper.OpenMemoryCheck(5, 100)
        LuaHelper.AtlasRequested()
        LuaHelper.ShowReporter()
        LuaHelper.Quit())"),
              "");
    EXPECT_EQ(kelp::Application::targetFrameRate(), 30);
    EXPECT_EQ(kelp::Application::clipboard(), "copied");
    // Quit records a request and returns, so the chunk ends normally and the test can go on.
    EXPECT_TRUE(kelp::Application::quitRequested());
    EXPECT_TRUE(kelp::LogViewer::instance()->visible());
    ASSERT_EQ(kelp::Application::openedUrls().size(), 1u);
}

TEST_F(LuaHelperAppTest, ShellClassesAreReachableByNamespace) {
    // SimpleEncrypt turns each byte b into 255 - b, so 0, 127 and 255 become 255, 128 and 0. The
    // strings contain zero bytes and must cross between Lua and C++ with their length.
    // ManifestMappingConfig.New(true) knows the main Lua script from the start, while New() begins
    // without it, and a table argument fills in the entries.
    EXPECT_EQ(run(R"(
        assert(Framework.Util.GetPlatform() == 'Android')
        assert(Framework.Util.SimpleEncrypt('\0\127\255') == '\255\128\0')
        assert(Framework.Util.SimpleDecryptText(Framework.Util.SimpleEncryptText('héllo')) == 'héllo')
        assert(#Framework.Util.Get32Random() == 32 and Framework.Util.Now() > 0)
        assert(Framework.Util.GetStringBuilder({'a', 'b', 'c'}) == 'abc')
        assert(Framework.Util.DateNow().Year >= 2024)
        assert(Framework.PathUtil.GetExtension('a/b.png') == '.png')
        assert(Framework.PathUtil.Combine('a', 'b') == 'a/b')
        assert(Framework.Debugger.LogType.Warning == 2)
        Framework.Debugger.ClearAllLog()
        assert(Framework.Debugger.GetAllLog() == '')
        assert(Framework.IO.ManifestMappingConfig.New(true):Contains('res/lua/main.bytes'))
        assert(not Framework.IO.ManifestMappingConfig.New():Contains('res/lua/main.bytes'))
        assert(Framework.IO.ManifestMappingConfig.New({['a'] = 'b'}):Get('a') == 'b')
        assert(Framework.OstraAsset.AsyncAsset ~= nil and LuaHelper ~= nil and App ~= nil)
        assert(App.platformTag == 'Android' and App.abLua == false)
        App.port = 7000
        assert(App.port == 7000)
        Framework.Util.WriteAllText(LuaHelper.persistentDataPath .. '/t.txt', 'text')
        assert(not pcall(Framework.Util.WriteAllText, '/tmp/kelp_util_escape.txt', 'x')))"),
              "");
    EXPECT_TRUE(std::filesystem::exists(persistent / "t.txt"));
    // pcall shows that the write outside the folder raised an error. This shows that no file was
    // left behind either.
    EXPECT_FALSE(std::filesystem::exists("/tmp/kelp_util_escape.txt"));
}

TEST_F(LuaHelperAppTest, EngineObjectsAreScriptable) {
    // GetChild counts from 0, unlike Lua tables. The child has no offset of its own, so its world
    // y is the parent's 2. A component can be asked for by name or by class, with the same result.
    // DestroyImmediate takes effect within the chunk: the variable still holds its userdata, so a
    // script has to test it with Engine.IsNull, and reading a property of the destroyed object
    // raises an error.
    EXPECT_EQ(run(R"(
        local q = Engine.Quarl.Create('Root')
        local child = Engine.Quarl.Create('Child', q.transform)
        assert(child.transform.parent == q.transform and q.transform.childCount == 1)
        assert(q.transform:GetChild(0) == child.transform)
        assert(child:GetComponent('Transform') == child.transform)
        assert(child:GetComponent(Engine.Transform) == child.transform)
        q.transform.localPosition = Engine.Vector3(1, 2, 3)
        assert(child.transform.position.y == 2)
        local ui = Engine.Quarl.Create('Panel', nil, true)
        ui.rectTransform.sizeDelta = Engine.Vector2(10, 20)
        assert(ui.rectTransform.rect.width == 10)
        assert(Engine.Time.deltaTime >= 0)
        Engine.Object.DestroyImmediate(child)
        assert(Engine.IsNull(child) and q.transform.childCount == 0)
        assert(not pcall(function() return child.name end)))"),
              "");
}

} // namespace
