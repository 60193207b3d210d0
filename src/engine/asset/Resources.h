// Resources: the engine's built-in resources, files below "Resources/" in the package asset
// folder (Application::streamingAssetsPath()), loaded by path and kept once loaded.
// Main thread only.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace kelp {

class Resources {
public:
    // The asset at `path` below the resources folder, with or without its extension
    // ("ui/white" finds "ui/white.png"). For images, `type` Sprite gives the sprite. None when
    // there is no such file, it does not decode (logged) or it is not of `type`.
    static Ref<Object> Load(const std::string& path, const TypeInfo* type = nullptr);
    template <class T> static Ref<T> Load(const std::string& path) { return as<T>(Load(path, &T::staticType())); }

    // The folder searched: streamingAssetsPath + "/Resources".
    static std::string folder();
    // Forgets every loaded resource (they live on while held).
    static void UnloadAll();
};

} // namespace kelp
