// Content packed by `kelp pack`: manifests installed from its files, a window template whose
// images live in a dependency archive, scripts and raw files.
#include "AssetTestFixture.h"
#include "asset/Ledger.h"

#include "asset/AssetExtensions.h"
#include "engine/asset/AssetResolver.h"
#include "engine/asset/Template.h"
#include "engine/scene/Quarl.h"
#include "tools/pack/PackCommand.h"

using namespace asset_test;
using Framework::OstraAsset::AssetExtensions;

namespace {

// Packs the test data into the streaming folder for each test and installs the two manifests just
// written, so the tests depend on what the packer produces and not on hand-made tables.
class PackedContentTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The pack command takes the source and the target folder and returns 0 on success. A
        // fatal failure in SetUp keeps the test body from running, so a failed pack is not
        // followed by misleading load errors.
        ASSERT_EQ(kelp::tools::RunPackCommand({std::string(KELP_TEST_DATA) + "/pack/basic", streaming.string()}), 0);
        auto read = [](const std::filesystem::path& p) {
            std::ifstream in(p, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        Framework::App::setManifest(Framework::IO::ManifestConfig::FromJson(read(streaming / "Manifest.json")));
        Framework::App::setManifestMapping(
            Framework::IO::ManifestMappingConfig::FromJson(read(streaming / "ManifestMapping.json")));
    }
};

// Follows a window from load to release: the template arrives, its atlas archive is listed as a
// dependency, a sprite from that archive resolves by path, and the window is built from the
// template.
TEST_F(PackedContentTest, AWindowTemplateLoadsWithTheArchivesItDependsOn) {
    auto& m = manager();
    bool ok = false;
    kelp::Ref<AsyncAsset> ui = AssetExtensions::LoadUI(m, "LoginUI", [&](bool s, const kelp::Ref<AsyncAsset>&) { ok = s; });
    // A load that never succeeds ends after ten ticks and is caught by the assertion below.
    for (int i = 0; i < 10 && !ok; ++i) m.Tick();
    ASSERT_TRUE(ok);
    ASSERT_NE(kelp::as<kelp::Template>(ui->mainAsset()), nullptr);
    const auto& deps = ui->ostraAsyncAsset()->GetDependentList();
    ASSERT_FALSE(deps.empty());
    bool atlas = std::any_of(deps.begin(), deps.end(), [](const auto& d) { return d->url() == "res/ui/atlas/login.ostra3d"; });
    EXPECT_TRUE(atlas);
    // Assets of the dependency archives are found by path while they are loaded.
    auto sprite = kelp::as<kelp::Sprite>(kelp::AssetResolver::Resolve("res/ui/atlas/login/bg.png", &kelp::Sprite::staticType()));
    ASSERT_TRUE(sprite);
    kelp::Ref<kelp::Quarl> window = ui->Instantiate();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->transform()->childCount(), 2);

    // Unloading the one handle must empty the table, dependency archives included. The path that
    // resolved above then finds nothing, so the resolver keeps no asset of an unloaded archive.
    m.UnloadAsset(ui.get(), true);
    EXPECT_TRUE(m.GetAllComplete().empty()) << Framework::OstraAsset::Ledger::Describe(m);
    EXPECT_FALSE(kelp::AssetResolver::Resolve("res/ui/atlas/login/bg.png", nullptr));
}

// The handles are read straight after the calls with no Tick in between, so passing false has to
// give loads that are finished on return.
TEST_F(PackedContentTest, ScriptsAndRawFiles) {
    auto& m = manager();
    auto main = AssetExtensions::LoadLua(m, "Main", nullptr, false);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->error(), "");
    EXPECT_FALSE(main->bytes().empty()) << "stored byte-complemented; the Lua host turns it back";
    auto raw = AssetExtensions::LoadFileAsset(m, "config/Server.txt", nullptr, false);
    EXPECT_EQ(raw->error(), "") << raw->fullUrl();
    EXPECT_FALSE(raw->text().empty());
}

} // namespace
