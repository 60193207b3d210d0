// Archive and raw-file entries: readiness with dependencies, release rules, asset names, bad files.
#include "AssetTestFixture.h"

#include "asset/BundleAsset.h"
#include "asset/EditorAsset.h"
#include "asset/FileAsset.h"
#include "engine/asset/TextAsset.h"

using namespace asset_test;
using Framework::OstraAsset::BundleAsset;
using Framework::OstraAsset::FileAsset;

namespace {

// The tests here build entries directly and drive them by hand, AsyncLoad first and then Complete
// or Finish, with no AssetManager in between. A failure therefore points at the entry itself and
// not at the manager's tables or ticks.
class EntryTest : public AssetTest {};

// An archive needs both its own open and the completion of its dependencies. After b->Complete()
// the answer is still false because of c, and completing c turns it true with no further call on
// a.
TEST_F(EntryTest, ArchiveIsDoneOnlyWhenEveryDependencyCompleted) {
    archive("a.ostra3d", {{"res/a.txt", "A"}});
    archive("b.ostra3d", {{"res/b.txt", "B"}});
    archive("c.ostra3d", {{"res/c.txt", "C"}});
    auto a = kelp::makeRef<BundleAsset>("a.ostra3d");
    auto b = kelp::makeRef<BundleAsset>("b.ostra3d");
    auto c = kelp::makeRef<BundleAsset>("c.ostra3d");
    a->AddDependent(b.get());
    a->AddDependent(c.get());
    for (auto& e : {a, b, c}) e->AsyncLoad();
    b->Complete();
    EXPECT_FALSE(a->isDone()) << "its own open finished, but c has not completed";
    c->Complete();
    EXPECT_TRUE(a->isDone());
    a->Complete();
    EXPECT_EQ(a->error(), "");
    EXPECT_EQ(a->loadState(), LoadState::Loading) << "completion is the flag, not the state";
}

// Lookup keys leave out the leading "assets/": the same text is found as "res/ui/title.txt" and
// not as "assets/res/ui/title.txt". A caller holding the full project path has to cut that prefix
// first.
TEST_F(EntryTest, AssetsAreKeyedByThePathBelowTheProjectFolder) {
    archive("ui.ostra3d", {{"res/ui/title.txt", "hello"}, {"res/ui/icon.png", pngOf(4, 2)}});
    auto e = kelp::makeRef<BundleAsset>("ui.ostra3d");
    e->AsyncLoad();
    e->Complete();
    auto* text = kelp::as<kelp::TextAsset>(e->GetAsset("res/ui/title.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_NE(kelp::as<kelp::Texture>(e->GetAsset("res/ui/icon.png")), nullptr);
    EXPECT_EQ(e->GetAsset("assets/res/ui/title.txt"), nullptr);
    EXPECT_EQ(e->LoadAllAssets().size(), 2u);
    // GetAllAsset hands out a pointer that is null when the archive did not open, so it needs this
    // check, while LoadAllAssets then returns an empty list.
    ASSERT_NE(e->GetAllAsset(), nullptr);
    EXPECT_EQ(e->GetAllAsset()->size(), 2u);
}

TEST_F(EntryTest, BadArchivesCompleteWithUnknownErrorAndNoAssets) {
    archive("good.ostra3d", {{"res/x.txt", std::string(4000, 'x')}});
    std::string whole;
    {
        std::ifstream in(streaming / "good.ostra3d", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A zip keeps its central directory at the end, so the first half of the file has entry data
    // but no index to find it by.
    file(streaming / "truncated.ostra3d", whole.substr(0, whole.size() / 2));
    file(streaming / "garbage.ostra3d", "this is not a zip file at all");
    for (const char* name : {"missing.ostra3d", "truncated.ostra3d", "garbage.ostra3d"}) {
        SCOPED_TRACE(name);
        auto e = kelp::makeRef<BundleAsset>(name);
        e->AsyncLoad();
        // Checked before Complete on purpose: a failed open has to count as finished, or a caller
        // waiting for isDone would wait for ever.
        EXPECT_TRUE(e->isDone());
        e->Complete();
        EXPECT_TRUE(e->loadComplete());
        EXPECT_EQ(e->error(), "unknown error");
        EXPECT_EQ(e->GetAsset("res/ok.txt"), nullptr);
        EXPECT_TRUE(e->LoadAllAssets().empty());
        EXPECT_EQ(e->GetAllAsset(), nullptr);
        EXPECT_EQ(e->bundle(), nullptr);
    }
}

// One damaged asset does not fail its archive. The error stays empty, the readable text is served,
// and LoadAllAssets returns 1 of the 2 entries. The damage shows only as a null lookup and a log
// line, which names the asset with its "assets/" prefix.
TEST_F(EntryTest, AnAssetThatDoesNotDecodeIsReportedAndSkipped) {
    archive("damaged.ostra3d", {{"res/ok.txt", "fine"}, {"res/bad.png", "not a png"}});
    auto e = kelp::makeRef<BundleAsset>("damaged.ostra3d");
    e->AsyncLoad();
    e->Complete();
    EXPECT_EQ(e->error(), "");
    EXPECT_NE(e->GetAsset("res/ok.txt"), nullptr);
    EXPECT_EQ(e->GetAsset("res/bad.png"), nullptr);
    EXPECT_EQ(e->LoadAllAssets().size(), 1u);
    EXPECT_TRUE(errorContains("assets/res/bad.png does not load and is skipped"));
}

// An entry is unloaded only when it has neither holders nor dependants. The shared archive starts
// with two references, drops to 1 when a goes and to 0 when b goes, and is then unloaded by the
// cascade without a call of its own.
TEST_F(EntryTest, ReleaseWaitsForHoldersAndDependantsAndCascades) {
    archive("a.ostra3d", {{"res/a.txt", "A"}});
    archive("b.ostra3d", {{"res/b.txt", "B"}});
    archive("shared.ostra3d", {{"res/s.txt", "S"}});
    auto a = kelp::makeRef<BundleAsset>("a.ostra3d");
    auto b = kelp::makeRef<BundleAsset>("b.ostra3d");
    auto s = kelp::makeRef<BundleAsset>("shared.ostra3d");
    // The link is made in both directions. AddDependent tells the parent which entry to let go of
    // when it unloads, and AddReference gives the shared entry the count that the parent's unload
    // lowers.
    for (auto* parent : {a.get(), b.get()}) {
        parent->AddDependent(s.get());
        s->AddReference(parent);
    }
    // The shared archive comes first because a and b are not done until it has completed.
    for (auto& e : {s, a, b}) {
        e->AsyncLoad();
        e->Complete();
    }
    auto holder = kelp::makeRef<kelp::Object>();
    a->AddRefObj(holder.get());
    // With a holder registered, Unload is a request that changes nothing; it has to be repeated
    // after the holder has left, as happens below.
    a->Unload(true);
    EXPECT_EQ(a->loadState(), LoadState::Loading) << "a holder remains";
    a->RemoveRefObj(holder.get());
    a->Unload(true);
    EXPECT_EQ(a->loadState(), LoadState::Unload);
    EXPECT_EQ(s->referenceCount(), 1);
    EXPECT_EQ(s->loadState(), LoadState::Loading) << "b still needs it";
    EXPECT_NE(s->bundle(), nullptr);
    b->Unload(true);
    EXPECT_EQ(s->referenceCount(), 0);
    EXPECT_EQ(s->loadState(), LoadState::Unload);
    EXPECT_EQ(s->bundle(), nullptr);
    // A second unload acts no more.
    b->Unload(true);
    EXPECT_EQ(b->loadState(), LoadState::Unload);
}

// Holders are counted per AddRefObj call and not per distinct object, so a holder has to be
// removed as often as it was added. Two adds and one remove leave 1. The archive is never loaded,
// which shows that counting does not depend on content.
TEST_F(EntryTest, TheSameHolderTwiceCountsTwice) {
    auto e = kelp::makeRef<BundleAsset>("none.ostra3d");
    auto holder = kelp::makeRef<kelp::Object>();
    e->AddRefObj(holder.get());
    e->AddRefObj(holder.get());
    EXPECT_EQ(e->refObjCount(), 2);
    e->RemoveRefObj(holder.get());
    EXPECT_EQ(e->refObjCount(), 1);
}

// The error text follows the request: "unknown error" before there is one, empty after a good
// read, the read's own message for a missing file, and "unknown error" again once Unload has
// dropped the request.
TEST_F(EntryTest, RawFileReadsWholeOrReportsTheReadError) {
    file(streaming / "conf/server.txt", "host=1");
    // A space and a percent sign have special meaning in URLs, so this name shows that the address
    // still reaches the file as written.
    file(streaming / "conf/with space%.txt", "spaced");
    for (auto [address, content] : {std::pair{"conf/server.txt", "host=1"}, {"conf/with space%.txt", "spaced"}}) {
        auto f = kelp::makeRef<FileAsset>(address);
        EXPECT_EQ(f->error(), "unknown error") << "no request yet";
        f->AsyncLoad();
        f->Finish();
        EXPECT_TRUE(f->isDone());
        EXPECT_EQ(f->error(), "");
        EXPECT_EQ(f->text(), content);
        EXPECT_EQ(f->bytes().size(), std::string(content).size());
    }
    auto missing = kelp::makeRef<FileAsset>("conf/none.txt");
    missing->AsyncLoad();
    missing->Finish();
    EXPECT_TRUE(missing->isDone());
    EXPECT_NE(missing->error(), "");
    EXPECT_EQ(missing->text(), "");
    missing->Unload(false);
    EXPECT_EQ(missing->loadState(), LoadState::Unload);
    EXPECT_EQ(missing->error(), "unknown error");
}

// This kind of entry holds a single asset and ignores the name passed to GetAsset. Being done, the
// progress and the error depend on whether that asset is set: setMainAsset moves progress from 0
// to 1 with no load call, and Unload takes the asset away again.
TEST_F(EntryTest, DevelopmentEntryAnswersWithItsOneAsset) {
    auto e = kelp::makeRef<Framework::OstraAsset::EditorAsset>("res/lua/main.bytes");
    EXPECT_FALSE(e->isDone());
    EXPECT_EQ(e->progress(), 0.f);
    EXPECT_EQ(e->error(), "unknown error");
    e->setMainAsset(kelp::makeRef<kelp::TextAsset>("main", std::vector<uint8_t>{'o', 'k'}));
    EXPECT_TRUE(e->isDone());
    EXPECT_EQ(e->progress(), 1.f);
    EXPECT_EQ(e->text(), "ok");
    EXPECT_EQ(e->GetAsset("anything"), e->GetAsset("res/lua/main.bytes"));
    e->Unload(false);
    EXPECT_EQ(e->GetAsset("x"), nullptr);
    EXPECT_EQ(e->loadState(), LoadState::Unload);
}

// An address is judged after "assets/" has been removed from it, not as it was written. The last
// one, "res/.assets/./.assets/./secret.txt", becomes "res/../../secret.txt", which climbs above
// the folder it starts in.
TEST_F(EntryTest, AddressesLeavingTheAssetFoldersAreRefused) {
    file(root / "secret.txt", "secret");
    // ".assets/./" turns into "../" once every "assets/" is removed.
    for (const char* address : {"../secret.txt", "res/../../secret.txt", "/etc/hostname", ".assets/./secret.txt",
                                "res/.assets/./.assets/./secret.txt"}) {
        SCOPED_TRACE(address);
        auto f = kelp::makeRef<FileAsset>(address);
        f->AsyncLoad();
        f->Finish();
        EXPECT_TRUE(f->isDone());
        // A refused raw file reports the same text as an entry without any request, so callers
        // cannot tell the two apart by the error.
        EXPECT_EQ(f->error(), "unknown error");
        EXPECT_EQ(f->text(), "");
        auto b = kelp::makeRef<BundleAsset>(address);
        b->AsyncLoad();
        EXPECT_TRUE(b->isDone());
        b->Complete();
        EXPECT_EQ(b->error(), "unknown error");
    }
    // The error text alone does not separate a refusal from a missing archive, as both give
    // "unknown error". The log does: a refusal is written there, and no attempt to open a file may
    // follow it.
    EXPECT_TRUE(errorContains("refused address"));
    EXPECT_FALSE(errorContains("cannot be opened"));
}

} // namespace
