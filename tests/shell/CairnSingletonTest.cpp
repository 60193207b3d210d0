/*
 * Checks the singleton base for scene components: the first request makes an object named after
 * the class and keeps it across scenes, and a component placed by hand takes that role if it comes
 * first. Creation runs through Create, which a derived class may extend. The stored instance
 * follows the object's life, so destroying it or tearing down the world leaves none.
 */
#include "singleton/CairnSingleton.h"

#include "SceneFixture.h"

using Framework::Singleton::CairnSingleton;

namespace {

class Manager : public CairnSingleton<Manager> {
    KELP_OBJECT(Manager, CairnSingleton<Manager>)
public:
    void Create() override {
        ++creates;
        // The base version does the registering, renaming and logging, so an override that leaves
        // out this call would never become the instance.
        CairnSingleton::Create();
    }
    int creates = 0;
};

using CairnSingletonTest = SceneFixture;

TEST_F(CairnSingletonTest, InstanceMakesANamedObjectKeptAcrossScenes) {
    EXPECT_FALSE(Manager::hasInstance());
    Manager* m = Manager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Manager::hasInstance());
    EXPECT_EQ(Manager::instance(), m);
    EXPECT_EQ(m->quarl()->name(), "Manager");
    EXPECT_TRUE(m->quarl()->dontDestroyOnLoad());
    EXPECT_EQ(m->creates, 1);
    EXPECT_EQ(countLines("单例 Manager 实例化"), 1);
    kelp::Runtime::instance().LoadScene("Next");
    EXPECT_EQ(Manager::instance(), m);
}

TEST_F(CairnSingletonTest, HandPlacedComponentBecomesTheInstanceAndASecondDoesNot) {
    kelp::Ref<kelp::Quarl> placed = kelp::Quarl::Create("Placed");
    Manager* first = placed->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_EQ(placed->name(), "Manager");
    kelp::Ref<kelp::Quarl> other = kelp::Quarl::Create("Other");
    Manager* second = other->AddComponent<Manager>();
    EXPECT_EQ(Manager::instance(), first);
    // Create runs for the second component too, and logs its line, but it neither replaces the
    // instance nor renames its object.
    EXPECT_EQ(second->creates, 1);
    EXPECT_EQ(other->name(), "Other");
    EXPECT_EQ(countLines("单例 Manager 实例化"), 2);
}

TEST_F(CairnSingletonTest, DestroyedObjectCountsAsNoneAndTeardownForgets) {
    Manager* m = Manager::instance();
    kelp::DestroyImmediate(m->quarl());
    EXPECT_FALSE(Manager::hasInstance());
    Manager* fresh = Manager::instance();
    EXPECT_NE(fresh, nullptr);
    EXPECT_TRUE(Manager::hasInstance());
    // The lambda runs while no world exists; afterwards the old instance must not be reported in
    // the new world.
    kelp::test::restartWorld([] { EXPECT_EQ(kelp::World::find(), nullptr); });
    EXPECT_FALSE(Manager::hasInstance());
}

} // namespace
