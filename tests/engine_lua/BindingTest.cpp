/*
 * Runs short Lua scripts against the bound Animal and Dog classes and compares results and exact
 * error texts. C++ puts a Ref into a global, the script reaches the object through properties,
 * methods or overloads, and the test checks what comes back. The fixture supplies the VM and
 * classes, except in the test of binding order, which fills a State of its own.
 */
#include "Fixture.h"

#include "engine/lua/Docs.h"

namespace kelp::lua::test {
namespace {

TEST_F(LuaTest, ObjectIdentityHoldsAcrossPushes) {
    Ref<Dog> dog = makeRef<Dog>("rex");
    lua.globals().set("a", dog);
    lua.globals().set("b", dog);
    // rawequal bypasses any __eq metamethod, so both pushes of one object must give the very same
    // userdata.
    EXPECT_TRUE(run("return a == b and rawequal(a, b)").truthy());
    EXPECT_EQ(run("return a").object(), dog.get());
}

TEST_F(LuaTest, DerivedClassFindsBaseMembers) {
    lua.globals().set("d", makeRef<Dog>("rex"));
    EXPECT_EQ(run("return d:Bark()").string(), "rex: woof");
    EXPECT_EQ(run("return d:Speak()").string(), "...");
    EXPECT_EQ(run("return d.name").string(), "rex");
    EXPECT_EQ(run("d.legs = 3 return d.legs").integer(), 3);
    EXPECT_EQ(run("return Dog == Zoo.Dog").truthy(), true);
}

TEST_F(LuaTest, PropertyErrors) {
    lua.globals().set("a", makeRef<Animal>("cat"));
    EXPECT_EQ(run("return a.tag").string(), "tag");
    EXPECT_EQ(error("a.tag = 'x'"), "test:1: property 'tag' of Animal is read-only");
    EXPECT_EQ(error("a.wings = 2"), "test:1: Animal has no member 'wings'");
    EXPECT_EQ(error("a.Speak = 2"), "test:1: cannot assign to method 'Speak' of Animal");
    EXPECT_EQ(error("a.legs = 'many'"), "test:1: bad value for property 'legs' of Animal (number expected, got string)");
    // The setter throws std::invalid_argument; the binding puts script position, class and
    // property in front of its text.
    EXPECT_EQ(error("a.legs = -1"), "test:1: Animal.legs: legs must not be negative");
    EXPECT_TRUE(run("return a.nothing == nil").truthy());
}

TEST_F(LuaTest, DeadObjectStaysUserdataAndFailsLoudly) {
    Ref<Animal> a = makeRef<Animal>("cat");
    lua.globals().set("a", a);
    a->Destroy();
    EXPECT_TRUE(run("return Engine.IsNull(a) and Engine.IsNull(nil) and type(a) == 'userdata'").truthy());
    EXPECT_EQ(error("return a.name"), "test:1: attempt to use destroyed Animal (member 'name')");
    EXPECT_EQ(error("return a:Speak()"), "test:1: attempt to use destroyed Animal (member 'Speak')");
    lua.globals().set("b", makeRef<Animal>("dog"));
    // The method comes from the living b, so the lookup succeeds and the failure must come from
    // the check of self during the call.
    EXPECT_EQ(error("local f = b.Speak; return f(a)"), "test:1: attempt to use destroyed Animal (member 'Speak')");
}

TEST_F(LuaTest, OverloadsAreChosenByTypes) {
    lua.globals().set("a", makeRef<Animal>("cat"));
    EXPECT_EQ(run("return a:Describe(2)").string(), "cat x2");
    EXPECT_EQ(run("return a:Describe('sleeps')").string(), "cat sleeps");
    EXPECT_EQ(error("return a:Describe(true)"), "test:1: no overload of 'Animal.Describe' takes (Animal, boolean)");
}

TEST_F(LuaTest, ArgumentErrorsNameTheFunction) {
    lua.globals().set("a", makeRef<Animal>("cat"));
    EXPECT_EQ(error("Zoo.Animal.Create({})"), "test:1: bad argument #1 to 'Animal.Create' (string expected, got table)");
    // With a dot call the first argument is self, so a wrong one is reported as bad self and not
    // as argument #1.
    EXPECT_EQ(error("a.Speak(nil)"), "test:1: calling 'Speak' on bad self (Animal expected, got nil)");
    EXPECT_EQ(error("a.Speak(Engine.Vector2(1, 2))"), "test:1: calling 'Speak' on bad self (Animal expected, got Vector2)");
}

TEST_F(LuaTest, StaticsAndEnums) {
    EXPECT_EQ(run("return Zoo.Animal.Create('owl').name").string(), "owl");
    EXPECT_EQ(run("return Zoo.Animal.Kind.Dog").integer(), 1);
    EXPECT_EQ(run("Zoo.Dog.extra = 5 return Zoo.Dog.extra + (Zoo.Dog.missing or 0)").integer(), 5);
}

TEST(Binding, BaseBoundAfterItsDerivedClass) {
    State lua;
    // Dog is bound while its base is still unknown to this State; Speak must resolve once Animal
    // follows.
    Class<Dog>(lua, "Zoo.Dog", "A dog.").method<&Dog::Bark>("Bark", "Barks.");
    Class<Animal>(lua, "Zoo.Animal", "An animal.").method<&Animal::Speak>("Speak", "Says something.");
    lua.globals().set("d", makeRef<Dog>("rex"));
    EXPECT_EQ(lua.run("return d:Speak() .. ' ' .. d:Bark()", "=test").front().string(), "... rex: woof");
    EXPECT_NE(DocsMarkdown(lua).find("## Zoo.Dog\n\nA dog.\n\nInherits Zoo.Animal."), std::string::npos);
}

TEST_F(LuaTest, MembersAddedAfterFirstUseAreFound) {
    lua.globals().set("a", makeRef<Animal>("cat"));
    lua.globals().set("d", makeRef<Dog>("rex"));
    // 4 legs plus the 9 bytes of "rex: woof" give 13. These lookups also come before the new
    // members, so nothing remembered from them may hide the additions.
    EXPECT_EQ(run("return a.legs + #d:Bark()").integer(), 13);
    Class<Animal>(lua, "Zoo.Animal", "")
        .method<[](Animal& a) { return a.name() + "!"; }>("Shout", "Shouts.")
        .readonly<[](Animal& a) { return a.legs() * 2; }>("feet", "Twice the legs.");
    EXPECT_EQ(run("return a:Shout() .. d:Shout() .. a.feet").string(), "cat!rex!8");
}

TEST_F(LuaTest, UserdataReleasesItsObject) {
    // The counter is static and shared by the tests, so only the difference counts. Once the inner
    // Ref is gone, the userdata holds the last reference.
    int before = Animal::destroyed;
    {
        Ref<Animal> a = makeRef<Animal>("cat");
        lua.globals().set("a", a);
    }
    run("a = nil");
    lua.fullCollect();
    lua.fullCollect();
    EXPECT_EQ(Animal::destroyed, before + 1);
}

} // namespace
} // namespace kelp::lua::test
