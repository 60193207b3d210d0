// The sprite manager: one load per path, shared sprite and texture, holders and timed release.
#include "AssetTestFixture.h"

#include "asset/SpriteManager.h"
#include "pool/AssetPool.h"

using namespace asset_test;
using Framework::OstraAsset::SpriteManager;

namespace {

// Puts one real image and one text file into an archive and maps both paths to it. The text file
// lets a load reach an existing asset that cannot serve as an image.
class SpriteManagerTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        archive("icons.ostra3d", {{"res/icon/a.png", pngOf(8, 4)}, {"res/icon/note.txt", "not an image"}});
        Framework::App::manifestMapping()->Add("res/icon/a.png", "icons.ostra3d");
        Framework::App::manifestMapping()->Add("res/icon/note.txt", "icons.ostra3d");
        m = &manager();
        sprites = SpriteManager::instance();
    }
    // Looks a record up without creating one, so null means that the manager has none for the
    // path. The tests use this to see whether GC has removed it.
    SpriteManager::AsyncObj* record(const std::string& path) {
        auto it = sprites->asyncObjs().find(path);
        return it == sprites->asyncObjs().end() ? nullptr : it->second.get();
    }
    AssetManager* m = nullptr;
    SpriteManager* sprites = nullptr;
    // Two separate owners are needed because a record counts distinct objects: the same one asking
    // twice holds once.
    kelp::Ref<kelp::Object> w1 = kelp::makeRef<kelp::Object>("w1"), w2 = kelp::makeRef<kelp::Object>("w2");
};

// The first request starts the load and the second only joins its record, so one handle is pending
// and neither callback runs before the Tick. Both then get the same sprite in the order of asking.
TEST_F(SpriteManagerTest, TwoRequestsBeforeTheLoadShareItAndAnswerInOrder) {
    std::vector<std::pair<int, kelp::Sprite*>> got;
    sprites->LoadSprite(w1.get(), "res/icon/a.png", [&](kelp::Sprite* s) { got.emplace_back(1, s); });
    sprites->LoadSprite(w2.get(), "res/icon/a.png", [&](kelp::Sprite* s) { got.emplace_back(2, s); });
    EXPECT_EQ(m->asyncLoading().size(), 1u);
    EXPECT_TRUE(got.empty());
    m->Tick();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 1);
    EXPECT_EQ(got[1].first, 2);
    ASSERT_NE(got[0].second, nullptr);
    EXPECT_EQ(got[0].second, got[1].second);
    EXPECT_EQ(got[0].second->rect(), (kelp::Rect{0, 0, 8, 4}));
    // The pivot is 0 here, whereas a sprite that an archive makes from an image without settings
    // has 0.5.
    EXPECT_EQ(got[0].second->pivot().x, 0.f);
    EXPECT_EQ(record("res/icon/a.png")->objCount(), 2);
    sprites->LoadSprite(w1.get(), "res/icon/a.png", [&](kelp::Sprite* s) { got.emplace_back(3, s); });
    ASSERT_EQ(got.size(), 3u) << "a loaded record answers at once";
    EXPECT_EQ(record("res/icon/a.png")->objCount(), 2) << "the same object holds once";
}

// A record collects texture and sprite callbacks side by side, and one finished load answers both.
// The sprite is built on the very texture handed to the other caller, so the image is not held
// twice.
TEST_F(SpriteManagerTest, TextureAndSpriteRequestsAnswerEachOther) {
    kelp::Texture* texture = nullptr;
    kelp::Sprite* sprite = nullptr;
    sprites->LoadTexture(w1.get(), "res/icon/a.png", [&](kelp::Texture* t) { texture = t; });
    sprites->LoadSprite(w2.get(), "res/icon/a.png", [&](kelp::Sprite* s) { sprite = s; });
    m->Tick();
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(sprite, nullptr) << "the completion answers both kinds";
    EXPECT_EQ(sprite->texture(), texture);

    kelp::Sprite* later = nullptr;
    sprites->LoadTexture(w1.get(), "res/icon/b.png", nullptr);
    sprites->LoadSprite(w1.get(), "res/icon/a.png", [&](kelp::Sprite* s) { later = s; });
    EXPECT_EQ(later, sprite) << "one sprite per record";
}

// When the last holder leaves, the release time becomes now plus 180. At 100 the record survives
// GC, and a new request sets the time back to kNever. After the second unload, GC at exactly 180
// keeps the record and GC at 181 removes it.
TEST_F(SpriteManagerTest, LastHolderLeavingStartsTheReleaseAndARequestCancelsIt) {
    sprites->LoadSprite(w1.get(), "res/icon/a.png", nullptr);
    m->Tick();
    auto* r = record("res/icon/a.png");
    sprites->Unload(w1.get(), "res/icon/a.png");
    EXPECT_FLOAT_EQ(r->time(), static_cast<float>(kelp::Time::time()) + 180);
    advance(100);
    sprites->GC();
    sprites->LoadSprite(w2.get(), "res/icon/a.png", nullptr);
    EXPECT_EQ(record("res/icon/a.png"), r) << "reused without a new load";
    EXPECT_EQ(r->time(), SpriteManager::kNever);
    EXPECT_TRUE(m->asyncLoading().empty());

    sprites->Unload(w2.get(), "res/icon/a.png");
    advance(180);
    sprites->GC();
    ASSERT_NE(record("res/icon/a.png"), nullptr) << "the time must be passed strictly";
    advance(1);
    sprites->GC();
    EXPECT_EQ(record("res/icon/a.png"), nullptr);
    // Removing the record does not drop the pool's entry at once; it only gives that entry a
    // release time of its own.
    auto* poolAb = Framework::Pool::AssetPool::instance()->pool().at("res/icon/a.png").get();
    EXPECT_NE(poolAb->time(), Framework::Pool::AssetPool::kNever) << "handed back to the asset pool";
}

// A due time alone must not free a record that is in use. GC checks the holders, logs one error
// and leaves the record in place.
TEST_F(SpriteManagerTest, ARecordWithHoldersIsNeverReleased) {
    sprites->LoadSprite(w1.get(), "res/icon/a.png", nullptr);
    m->Tick();
    // Forces a time that has already passed while w1 still holds the record, a state that Unload
    // does not produce, as it sets the time once the last holder is gone.
    record("res/icon/a.png")->setTime(0);
    advance(1);
    sprites->GC();
    EXPECT_NE(record("res/icon/a.png"), nullptr);
    EXPECT_EQ(countLines("GC Error: res/icon/a.png"), 1);
}

// Blank paths are turned away with a log line before a record is made. A failed load does make
// one, and its callback stays queued instead of being called with null, so callers must not count
// on an answer. Unload and GC then clear such a record like any other.
TEST_F(SpriteManagerTest, BlankPathsAndFailedLoadsAnswerNobody) {
    int answers = 0;
    sprites->LoadSprite(w1.get(), " ", [&](kelp::Sprite*) { ++answers; });
    sprites->LoadTexture(w1.get(), "", [&](kelp::Texture*) { ++answers; });
    // The logged text ends in two spaces: one belongs to the message and one is the blank path
    // itself.
    EXPECT_EQ(countLines("LoadSprite path ==  "), 1);
    EXPECT_EQ(countLines("LoadTexture path == "), 1);
    EXPECT_TRUE(sprites->asyncObjs().empty());
    sprites->LoadSprite(w1.get(), "res/icon/none.png", [&](kelp::Sprite*) { ++answers; });
    sprites->LoadSprite(w1.get(), "res/icon/note.txt", [&](kelp::Sprite*) { ++answers; });
    m->Tick();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(record("res/icon/none.png")->spriteCallbackCount(), 1u) << "still waiting";
    sprites->Unload(w1.get(), "res/icon/none.png");
    advance(181);
    sprites->GC();
    EXPECT_EQ(record("res/icon/none.png"), nullptr);
}

// A removed record is handed out again by the next GetAsyncObj, so removal has to clear its
// texture and callbacks; otherwise the next path would inherit the image and the waiting callers
// of the last one.
TEST_F(SpriteManagerTest, RecordsAreRecycledThroughThePool) {
    auto r = sprites->GetAsyncObj();
    r->setTexture(kelp::makeRef<kelp::Texture>(1, 1));
    r->AddSpriteCallback([](kelp::Sprite*) {});
    sprites->RemoveAsyncObj(r);
    EXPECT_EQ(r->texture(), nullptr);
    EXPECT_EQ(r->spriteCallbackCount(), 0u);
    EXPECT_EQ(sprites->GetAsyncObj(), r);
}

} // namespace
