/*
 * Loads assets from a package folder inside the temporary directory, through static Resources
 * calls and application paths that the whole process shares. Because that state outlives a test,
 * the fixture redirects the paths before each case and unloads everything before and after it.
 */
#include <gtest/gtest.h>

#include "AssetFixture.h"
#include "engine/asset/Resources.h"
#include "engine/asset/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/host/Application.h"

using namespace kelp;
using namespace kelp::test;

namespace {

class ResourcesTest : public TempDirTest {
protected:
    void SetUp() override {
        // The base SetUp sets m_dir, from which the paths below are built, so it has to run first.
        TempDirTest::SetUp();
        Application::setPaths((m_dir / "data").string(), (m_dir / "package").string(), (m_dir / "persist").string());
        Resources::UnloadAll();
    }
    void TearDown() override {
        Resources::UnloadAll();
        TempDirTest::TearDown();
    }
    void put(const std::string& path, const std::string& data) { writeFile(m_dir / "package/Resources" / path, data); }
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
    put("ui/white.png", pngOf(2, 2, {255, 255, 255, 255}));
    put("ui/white.png.json", R"({"pivot":[0,0]})");
    // The material names its texture by resource path without the extension, and has to end up
    // with the very object that Load returns.
    put("ui/gray.mat", R"({"shader":"UI/Default","textures":{"_MainTex":"ui/white"}})");
    put("text/hello.txt", "hi");
    Ref<Texture> t = Resources::Load<Texture>("ui/white");
    ASSERT_TRUE(t);
    EXPECT_EQ(Resources::Load<Texture>("ui/white.png"), t) << "loaded once";
    Ref<Sprite> s = Resources::Load<Sprite>("ui/white");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pivot().x, 0);
    Ref<Material> m = Resources::Load<Material>("ui/gray");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mainTexture(), t.get());
    EXPECT_EQ(as<TextAsset>(Resources::Load("text/hello"))->text(), "hi");
    EXPECT_FALSE(Resources::Load<Material>("text/hello")) << "wrong type";
}

TEST_F(ResourcesTest, MissingBadAndEscapingPathsGiveNone) {
    put("bad.png", "garbage");
    // This file exists one level above Resources, so ../secret.txt gives none because the path
    // leaves the folder and not because nothing is there.
    writeFile(m_dir / "package/secret.txt", "s");
    Log::SetStderrEnabled(false);
    for (const char* p : {"none", "bad", "../secret.txt", "/etc/passwd", ""}) EXPECT_FALSE(Resources::Load(p)) << p;
    Log::SetStderrEnabled(true);
}

} // namespace
