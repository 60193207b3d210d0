// Updated content in the writable folder is used only when it matches the manifest's MD5.
#include "AssetTestFixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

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
    static size_t threadCount() {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                 std::filesystem::directory_iterator()));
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
    // The caller sees the same error as for a missing archive; only the log tells that a copy was
    // there and was refused.
    EXPECT_TRUE(errorContains("only.ostra3d does not match its MD5"));
}

TEST_F(ContentCheckTest, EachFileIsHashedOncePerSizeAndTime) {
    auto path = archive("h.ostra3d", {{"res/v.txt", "one"}}, persistent);
    std::string md5 = md5Of(path);
    // The file does not change between the three calls, so it is hashed on the first and answered
    // from memory on the other two.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ContentCheck::Matches(path.string(), md5));
    EXPECT_EQ(ContentCheck::hashCount(), 1);
    // The longer text changes the size, so the change is noticed even if both writes get the same
    // file time.
    archive("h.ostra3d", {{"res/v.txt", "a longer second version"}}, persistent);
    EXPECT_FALSE(ContentCheck::Matches(path.string(), md5));
    EXPECT_EQ(ContentCheck::hashCount(), 2);
    EXPECT_FALSE(ContentCheck::Matches((persistent / "none").string(), md5));
}

// An asynchronous open hashes the writable copy off the frame; both opens name the file they
// actually opened, and the digest is cached for the next open.
TEST_F(ContentCheckTest, OpensNameTheFileOpenedAndAsyncOpensHashOffTheFrame) {
    struct Case {
        const char* name;
        std::string archive;
        bool matching;
        const char* text;
    };
    const Case cases[] = {
        {"matching", "m.ostra3d", true, "updated"},
        {"mismatching", "x.ostra3d", false, "packaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto packaged = archive(c.archive, {{"res/v.txt", "packaged"}});
        auto writable = archive(c.archive, {{"res/v.txt", "updated"}}, persistent);
        manifestEntry(c.archive, {}, c.matching ? md5Of(writable) : std::string(32, '0'));
        const std::string opened = (c.matching ? writable : packaged).string();
        const int64_t hashesBefore = ContentCheck::hashCount();
        auto& m = manager();
        for (int round = 0; round < 2; ++round) {
            Calls calls;
            auto h = m.AssetBundleAsyncLoad(c.archive, calls.cb());
            for (int i = 0; i < 500 && calls.got.empty(); ++i) {
                m.Tick();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_EQ(calls.got.size(), 1u);
            EXPECT_EQ(h->fullUrl(), opened);
            EXPECT_EQ(textOf(h), c.text);
            m.UnloadAsset(h.get(), true);
        }
        EXPECT_EQ(ContentCheck::hashCount() - hashesBefore, 1) << "the second open uses the cached digest";
        auto h = m.AssetBundleLoad(c.archive);
        EXPECT_EQ(h->fullUrl(), opened) << "a synchronous open too";
        EXPECT_EQ(ContentCheck::hashCount() - hashesBefore, 1);
        m.UnloadAsset(h.get(), true);
    }
}

// The hash worker belongs to the world: its teardown joins the thread, even while an open
// still waits for its hash.
TEST_F(ContentCheckTest, TheWorldsTeardownJoinsTheHashWorker) {
    auto writable = archive("w.ostra3d", {{"res/v.txt", "updated"}}, persistent);
    manifestEntry("w.ostra3d", {}, md5Of(writable));
    const size_t threads = threadCount();
    {
        auto h = manager().AssetBundleAsyncLoad("w.ostra3d", nullptr);
        EXPECT_EQ(threadCount(), threads + 1) << "the worker hashes the writable copy";
    }
    kelp::test::restartWorld();
    EXPECT_EQ(threadCount(), threads);
}

TEST_F(ContentCheckTest, RawFilesListedWithAnMd5AreCheckedToo) {
    file(streaming / "conf/s.txt", "packaged");
    file(persistent / "conf/s.txt", "tampered");
    // This MD5 fits neither copy. The writable one is refused for it, while the packaged one is
    // used all the same: the check decides about the writable copy only.
    manifestEntry("conf/s.txt", {}, Framework::Util::GetTextMD5("expected"));
    auto h = manager().FileAssetLoad("conf/s.txt");
    EXPECT_EQ(h->text(), "packaged");
}

} // namespace
