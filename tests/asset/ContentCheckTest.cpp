// Updated content in the writable folder is used only when it matches the manifest's MD5.
#include "AssetTestFixture.h"

#include "asset/ContentCheck.h"
#include "engine/asset/TextAsset.h"

using namespace asset_test;
using Framework::OstraAsset::ContentCheck;

namespace {

class ContentCheckTest : public AssetTest {
protected:
    std::string md5Of(const std::filesystem::path& p) { return Framework::Util::GetMD5(p.string()); }
    std::string textOf(const kelp::Ref<AsyncAsset>& h) {
        auto* t = kelp::as<kelp::TextAsset>(h->ostraAsyncAsset()->GetAsset("res/v.txt"));
        return t ? t->text() : "<none>";
    }
};

TEST_F(ContentCheckTest, WritableCopyIsUsedOnlyWhenItMatches) {
    auto packaged = archive("v.ostra3d", {{"res/v.txt", "packaged"}});
    auto good = archive("v.ostra3d", {{"res/v.txt", "updated"}}, persistent);
    std::string goodMd5 = md5Of(good);

    struct Case {
        const char* name;
        std::string md5;
        bool corruptWritable;
        const char* expected;
        bool refusedLine;
    };
    std::vector<Case> cases = {
        {"no md5 listed", "", false, "updated", false},
        {"matching md5", goodMd5, false, "updated", false},
        {"matching md5 in upper case", [&] { std::string u = goodMd5; for (char& c : u) c = static_cast<char>(std::toupper(c)); return u; }(), false, "updated", false},
        {"writable copy damaged", goodMd5, true, "packaged", true},
        {"other md5 listed", std::string(32, '0'), false, "packaged", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        archive("v.ostra3d", {{"res/v.txt", "updated"}}, persistent);
        if (c.corruptWritable) file(persistent / "v.ostra3d", "garbage from a broken download");
        errors.clear();
        manifestEntry("v.ostra3d", {}, c.md5);
        auto& m = manager();
        auto h = m.AssetBundleLoad("v.ostra3d");
        EXPECT_EQ(h->error(), "");
        EXPECT_EQ(textOf(h), c.expected);
        EXPECT_EQ(errorContains((persistent / "v.ostra3d").string()), c.refusedLine);
        m.UnloadAsset(h.get(), true);
    }
}

TEST_F(ContentCheckTest, WithoutAPackagedCopyAMismatchFailsAsMissing) {
    archive("only.ostra3d", {{"res/v.txt", "updated"}}, persistent);
    manifestEntry("only.ostra3d", {}, std::string(32, 'a'));
    auto h = manager().AssetBundleLoad("only.ostra3d");
    EXPECT_EQ(h->error(), "unknown error");
    EXPECT_EQ(h->ostraAsyncAsset()->GetAsset("res/v.txt"), nullptr);
    EXPECT_TRUE(errorContains("only.ostra3d does not match its MD5"));
}

TEST_F(ContentCheckTest, EachFileIsHashedOncePerSizeAndTime) {
    auto path = archive("h.ostra3d", {{"res/v.txt", "one"}}, persistent);
    std::string md5 = md5Of(path);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ContentCheck::Matches(path.string(), md5));
    EXPECT_EQ(ContentCheck::hashCount(), 1);
    archive("h.ostra3d", {{"res/v.txt", "a longer second version"}}, persistent);
    EXPECT_FALSE(ContentCheck::Matches(path.string(), md5));
    EXPECT_EQ(ContentCheck::hashCount(), 2);
    EXPECT_FALSE(ContentCheck::Matches((persistent / "none").string(), md5));
}

TEST_F(ContentCheckTest, RawFilesListedWithAnMd5AreCheckedToo) {
    file(streaming / "conf/s.txt", "packaged");
    file(persistent / "conf/s.txt", "tampered");
    manifestEntry("conf/s.txt", {}, Framework::Util::GetTextMD5("expected"));
    auto h = manager().FileAssetLoad("conf/s.txt");
    EXPECT_EQ(h->text(), "packaged");
}

} // namespace
