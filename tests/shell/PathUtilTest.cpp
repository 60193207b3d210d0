/*
 * Checks how PathUtil turns names into file paths and URLs, and which paths it accepts as lying in
 * the writable folder. The tests start from the folders that ShellFixture sets as the
 * application's paths; some replace them with setPaths, which changes what PathUtil returns from
 * then on. Where the answer depends on what exists on disk, real files and links are created
 * first.
 */
#include "shell/PathUtil.h"

#include <fstream>

#include "engine/host/Settings.h"

#include "ShellFixture.h"

using Framework::PathUtil;

namespace {

using PathUtilTest = ShellFixture;

// The parent folders come first because ofstream doesn't create them. The unnamed stream closes at
// the end of its statement, so the file is complete when this returns.
void touch(const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST_F(PathUtilTest, RealUrlPrefersTheWritableCopy) {
    // "a" exists in both folders, "b" only in the streaming one and "none" in neither, which still
    // yields the streaming path. A leading "assets/" is dropped before the lookup, and a full URL
    // comes back unchanged.
    touch(persistent / "res/a.ostra3d");
    touch(streaming / "res/a.ostra3d");
    touch(streaming / "res/b.ostra3d");
    std::string p = PathUtil::persistentDataPath(), s = PathUtil::streamingAssetsPath();
    EXPECT_EQ(PathUtil::GetRealUrl("res/a.ostra3d"), p + "/res/a.ostra3d");
    EXPECT_EQ(PathUtil::GetRealUrl("assets/res/a.ostra3d"), p + "/res/a.ostra3d");
    EXPECT_EQ(PathUtil::GetRealUrl("res/b.ostra3d"), s + "/res/b.ostra3d");
    EXPECT_EQ(PathUtil::GetRealUrl("res/none.ostra3d"), s + "/res/none.ostra3d");
    EXPECT_EQ(PathUtil::GetRealUrl("https://cdn/x"), "https://cdn/x");
    // Checked at each call.
    std::filesystem::remove(persistent / "res/a.ostra3d");
    EXPECT_EQ(PathUtil::GetRealUrl("res/a.ostra3d"), s + "/res/a.ostra3d");
}

TEST_F(PathUtilTest, PathHelpersTable) {
    // Backslashes turn into slashes one for one, so a doubled one stays doubled. Only the last dot
    // of the last path part splits off an extension: "arc.tar.gz" gives ".gz", and the dot in
    // "dir.v2" doesn't count. A trailing dot is cut from the stem but gives an empty extension.
    struct Case { std::string_view in, path, name, stem, ext; } cases[] = {
        {"a\\b\\c.txt", "a/b/c.txt", "c.txt", "c", ".txt"},
        {"a\\\\b", "a//b", "b", "b", ""},
        {"dir/arc.tar.gz", "dir/arc.tar.gz", "arc.tar.gz", "arc.tar", ".gz"},
        {"dir.v2/file", "dir.v2/file", "file", "file", ""},
        {"file.", "file.", "file.", "file", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(PathUtil::GetPath(c.in), c.path);
        EXPECT_EQ(PathUtil::GetPathName(c.in), c.name);
        EXPECT_EQ(PathUtil::GetFileNameWithoutExtension(c.in), c.stem);
        EXPECT_EQ(PathUtil::GetExtension(c.in), c.ext);
    }
    EXPECT_EQ(PathUtil::Combine("a", "b"), "a/b");
    EXPECT_EQ(PathUtil::Combine("a/", "b"), "a/b");
    // An absolute second part replaces the first, and an empty part on either side adds no
    // separator.
    EXPECT_EQ(PathUtil::Combine("a", "/b"), "/b");
    EXPECT_EQ(PathUtil::Combine("", "b"), "b");
    EXPECT_EQ(PathUtil::Combine("a", ""), "a");
}

TEST_F(PathUtilTest, FoldersAndUrls) {
    // These folders needn't exist, as the test only compares strings. The server data folder is
    // expected beside Assets, not in it.
    kelp::Application::setPaths("C:\\proj\\Assets", "/pkg", "/data/w");
    EXPECT_EQ(PathUtil::dataPath(), "C:/proj/Assets");
    EXPECT_EQ(PathUtil::serverDataPath(), "C:/proj/ServerData/Android");
    EXPECT_EQ(PathUtil::manifestConfigPath(), "C:/proj/Assets/Manifest.json");
    EXPECT_EQ(PathUtil::manifestMappingConfigPath(), "C:/proj/Assets/ManifestMapping.json");
    EXPECT_EQ(PathUtil::versionConfigPath(), "Assets/LaunchConfig.asset");
    if (kelp::Application::platform() != "Android") {
        EXPECT_EQ(PathUtil::persistentDataUrl(), "file:///data/w/");
        EXPECT_EQ(PathUtil::streamingAssetsUrl(), "file:///pkg/");
    }
}

// One rule for every script file function: whatever resolves strictly inside the writable
// folder, relative or absolute, is accepted; the folder itself, the settings store and anything
// a "..", a symbolic link or a drive letter takes outside are refused.
TEST_F(PathUtilTest, ResolveUnderPersistentAcceptsOnlyPathsInsideTheFolder) {
    namespace fs = std::filesystem;
    std::string p = PathUtil::persistentDataPath();
    fs::create_directories(persistent / "inner");
    // "up" leads to the parent of the writable folder, so "up/x" ends outside, while "up/" plus
    // the folder's own name comes back in and is accepted. The target of "dangling" doesn't exist,
    // yet the link must still be judged by where it points.
    fs::create_directory_symlink(persistent.parent_path(), persistent / "up");
    fs::create_symlink(persistent.parent_path() / "created-outside.txt", persistent / "dangling");
    fs::create_directory_symlink(persistent / "inner", persistent / "in");
    kelp::Settings::Open(p);
    const std::pair<std::string, std::string> good[] = {
        {"save/slot1.bin", p + "/save/slot1.bin"}, {"save\\a..b.txt", p + "/save/a..b.txt"},
        {"./x", p + "/x"},                          {"a/../b", p + "/b"},
        {p + "/abs.bin", p + "/abs.bin"},            {"in/f", p + "/inner/f"},
        {"up/" + persistent.filename().string() + "/y", p + "/y"},
    };
    for (const auto& [in, out] : good) EXPECT_EQ(PathUtil::ResolveUnderPersistent(in), out) << in;
    // "." and "a/.." resolve to the folder itself, and the two settings names are refused although
    // they lie inside it. The explicit length 3 keeps the zero byte in the last entry; without it
    // the string would end at "a", an acceptable name.
    const std::string bads[] = {"", "/etc/passwd", "\\\\server\\x", "C:\\x", "..", "../x", "a/../../x", ".", "a/..",
                                p, p + "/", p + "/../x", "up/x", "dangling", "settings.db", p + "/settings.db-wal",
                                std::string("a\0b", 3)};
    for (const std::string& bad : bads) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PathUtil::ResolveUnderPersistent(bad), std::invalid_argument);
    }
    kelp::Settings::Close();
    // With no writable folder set, nothing can lie inside it, so even a plain relative name
    // throws.
    kelp::Application::setPaths("", "", "");
    EXPECT_THROW(PathUtil::ResolveUnderPersistent("x"), std::invalid_argument);
}

} // namespace
