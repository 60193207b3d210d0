/*
 * Checks how paths are built, split and resolved against the folders held by kelp::Application.
 * Some tests use real files under the fixture's writable and package folders, because the lookup
 * depends on what exists; others set made-up paths and compare text alone. The last test covers
 * which relative names are refused when resolving below the writable folder.
 */
#include "shell/PathUtil.h"

#include <fstream>

#include "ShellFixture.h"

using Framework::PathUtil;

namespace {

using PathUtilTest = ShellFixture;

// Makes the parent folders as well, since an ofstream does not create them; the content is
// irrelevant here.
void touch(const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST_F(PathUtilTest, RealUrlPrefersTheWritableCopy) {
    touch(persistent / "res/a.ostra3d");
    touch(streaming / "res/a.ostra3d");
    touch(streaming / "res/b.ostra3d");
    std::string p = PathUtil::persistentDataPath(), s = PathUtil::streamingAssetsPath();
    EXPECT_EQ(PathUtil::GetRealUrl("res/a.ostra3d"), p + "/res/a.ostra3d");
    // A leading "assets/" is dropped before the lookup, so both spellings find the same file.
    EXPECT_EQ(PathUtil::GetRealUrl("assets/res/a.ostra3d"), p + "/res/a.ostra3d");
    EXPECT_EQ(PathUtil::GetRealUrl("res/b.ostra3d"), s + "/res/b.ostra3d");
    // When neither folder has the file, the package path comes back anyway, so a result does not
    // prove that the file exists.
    EXPECT_EQ(PathUtil::GetRealUrl("res/none.ostra3d"), s + "/res/none.ostra3d");
    EXPECT_EQ(PathUtil::GetRealUrl("https://cdn/x"), "https://cdn/x");
    // Checked at each call.
    std::filesystem::remove(persistent / "res/a.ostra3d");
    EXPECT_EQ(PathUtil::GetRealUrl("res/a.ostra3d"), s + "/res/a.ostra3d");
}

TEST_F(PathUtilTest, PathHelpersTable) {
    // Each backslash becomes one slash, and doubled ones stay doubled. The stem is cut at the last
    // dot of the file name, so "arc.tar.gz" gives "arc.tar", while the dot in "dir.v2" does not
    // count. A trailing dot gives no extension and is missing from the stem.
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
    // A rooted second part replaces the first instead of being appended.
    EXPECT_EQ(PathUtil::Combine("a", "/b"), "/b");
    EXPECT_EQ(PathUtil::Combine("", "b"), "b");
    EXPECT_EQ(PathUtil::Combine("a", ""), "a");
}

TEST_F(PathUtilTest, FoldersAndUrls) {
    kelp::Application::setPaths("C:\\proj\\Assets", "/pkg", "/data/w");
    EXPECT_EQ(PathUtil::dataPath(), "C:/proj/Assets");
    // ServerData sits beside the Assets folder, not in it, so the last part of the data path is
    // removed first.
    EXPECT_EQ(PathUtil::serverDataPath(), "C:/proj/ServerData/Android");
    EXPECT_EQ(PathUtil::manifestConfigPath(), "C:/proj/Assets/Manifest.json");
    EXPECT_EQ(PathUtil::manifestMappingConfigPath(), "C:/proj/Assets/ManifestMapping.json");
    EXPECT_EQ(PathUtil::versionConfigPath(), "Assets/LaunchConfig.asset");
    if (kelp::Application::platform() != "Android") {
        EXPECT_EQ(PathUtil::persistentDataUrl(), "file:///data/w/");
        EXPECT_EQ(PathUtil::streamingAssetsUrl(), "file:///pkg/");
    }
}

TEST_F(PathUtilTest, ResolveUnderPersistentRefusesEscapes) {
    std::string p = PathUtil::persistentDataPath();
    EXPECT_EQ(PathUtil::ResolveUnderPersistent("save/slot1.bin"), p + "/save/slot1.bin");
    // Dots inside a name are allowed; ".." is refused when it is a whole path segment.
    EXPECT_EQ(PathUtil::ResolveUnderPersistent("save\\a..b.txt"), p + "/save/a..b.txt");
    EXPECT_EQ(PathUtil::ResolveUnderPersistent("./x"), p + "/./x");
    // Covers empty, rooted, network, drive and parent-climbing names with both kinds of slash. The
    // last entry needs its explicit length, or the view would stop at the NUL.
    const std::string_view bads[] = {"", "/etc/passwd", "\\\\server\\x", "C:\\x", "..", "../x", "a/../../x", "a\\..\\x",
                                 std::string_view("a\0b", 3)};
    for (std::string_view bad : bads) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PathUtil::ResolveUnderPersistent(bad), std::invalid_argument);
    }
    // With no writable folder set, even a plain name throws, as there is nothing to resolve it
    // against.
    kelp::Application::setPaths("", "", "");
    EXPECT_THROW(PathUtil::ResolveUnderPersistent("x"), std::invalid_argument);
}

} // namespace
