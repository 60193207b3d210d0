// Script binding of TextAsset (Engine.TextAsset).
#include "engine/asset/EngineAsset_lua.h"
#include "engine/asset/TextAsset.h"

namespace kelp::lua {

void BindTextAsset(State& state) {
    Class<TextAsset>(state, "Engine.TextAsset", "The bytes of a text file from an archive.")
        .readonly<&TextAsset::text>("text", "The file's bytes as a string.");
}

} // namespace kelp::lua
