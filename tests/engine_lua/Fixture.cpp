/*
 * Binds the small class hierarchy that the Lua tests script against, covering methods, overloads,
 * properties, a read-only field, events, a static function and an enum. Dog is also reachable by
 * the short global name Dog.
 */
#include "Fixture.h"

namespace kelp::lua::test {

void LuaTest::SetUp() {
    Class<Animal>(lua, "Zoo.Animal", "An animal.")
        .method<&Animal::Speak>("Speak", "Says something.")
        .method<static_cast<std::string (Animal::*)(int) const>(&Animal::Describe),
                static_cast<std::string (Animal::*)(const std::string&) const>(&Animal::Describe)>(
            "Describe", "Describes the animal, by count or by word.")
        .method<&Animal::Destroy>("Destroy", "Marks the animal dead.")
        .property<&Animal::legs, &Animal::setLegs>("legs", "Number of legs.")
        .readonly<&Animal::m_tag>("tag", "A read-only tag.")
        .event<&Animal::onCall>("onCall", "Raised with a number and a text.")
        .event<&Animal::onPoke>("onPoke", "Raised without arguments.")
        .function<&Animal::Create>("Create", "A new animal.")
        .enumeration("Kind", {{"Cat", 0}, {"Dog", 1}}, "Kinds of animals.");
    Class<Dog>(lua, "Zoo.Dog", "A dog.").method<&Dog::Bark>("Bark", "Barks.").alias("Dog");
    // Taken after binding, as the level that TearDown and the tests compare the Lua stack with.
    top = lua_gettop(L);
}

} // namespace kelp::lua::test
