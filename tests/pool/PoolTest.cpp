// Typed record pools and their registry.
#include "../asset/AssetTestFixture.h"

#include "pool/Pool.h"
#include "pool/PoolManager.h"

using namespace asset_test;
using Framework::Pool::Pool;
using Framework::Pool::PoolManager;

namespace {

struct Record {
    int value = 0;
};
// A second class, needed to ask for a pool type that differs from the one already registered.
struct Other {};

class PoolTest : public AssetTest {};

// Released records queue up and come back oldest first; Get constructs one when the queue is
// empty.
TEST_F(PoolTest, QueueIsFirstInFirstOutAndTakesARecordOnce) {
    Pool<Record> pool;
    // The 2 is room, not a number of ready records: after one Get and the releases of a below, the
    // count is 1, not 3.
    pool.Create(2);
    auto fresh = pool.Get();
    ASSERT_TRUE(fresh) << "an empty pool constructs";
    auto a = std::make_shared<Record>(), b = std::make_shared<Record>(), c = std::make_shared<Record>();
    pool.Release(a);
    // A record already waiting is not queued again, and null is ignored. Otherwise two callers
    // could receive the same object.
    pool.Release(a);
    pool.Release(nullptr);
    EXPECT_EQ(pool.Count(), 1);
    pool.Release(b);
    pool.Release(c);  // grows past the first capacity
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.ToArray(), (std::vector<std::shared_ptr<Record>>{a, b, c}));
    EXPECT_EQ(pool.Get(), a);
    // Once handed out, a may return. It joins the back of the queue, so the order becomes b, c, a.
    pool.Release(a);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.Count(), 0);
    pool.Release(b);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.name(), "Record");
    EXPECT_EQ(pool.poolType(), typeid(Record));
}

TEST_F(PoolTest, RegistryHandsOutOnePoolPerClassMadeWithRoom64) {
    PoolManager* pm = PoolManager::instance();
    pm->Create(64);
    auto first = pm->Get<Pool<Record>>();
    auto second = pm->Get<Pool<Record>>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->capacity(), 64u);
    EXPECT_EQ(pm->Count(), 1);
    std::string key = PoolManager::KeyOf<Pool<Record>>();
    EXPECT_NE(key.find("Framework::Pool::Pool<"), std::string::npos) << key;
    EXPECT_NE(key.find("Record>"), std::string::npos) << key;
    EXPECT_TRUE(pm->pools().contains(key));

    // The key already belongs to the Record pool, so asking for another type under it throws. The
    // count of 2 after the next request shows that the failure added nothing.
    EXPECT_THROW(pm->Get<Pool<Other>>(key), std::logic_error);
    pm->Get<Pool<Other>>();
    EXPECT_EQ(pm->Count(), 2);
    pm->Remove(first.get());
    EXPECT_EQ(pm->Count(), 1);
    // An empty name, an unknown name and a null pointer are accepted and remove nothing.
    pm->Remove(std::string());
    pm->Remove("no such pool");
    pm->Remove(static_cast<const Framework::Pool::IPool*>(nullptr));
    EXPECT_EQ(pm->Count(), 1);
    pm->Remove<Pool<Other>>();
    EXPECT_EQ(pm->Count(), 0);

    // Holding the pool keeps it alive after the registry lets go, which makes its emptied queue
    // observable.
    auto kept = pm->Get<Pool<Record>>();
    kept->Release(std::make_shared<Record>());
    pm->Clear();
    EXPECT_EQ(pm->Count(), 0);
    EXPECT_EQ(kept->Count(), 0) << "Clear empties every pool first";
}

} // namespace
