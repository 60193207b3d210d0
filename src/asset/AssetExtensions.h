// AssetExtensions: the load entry points the shell uses: window templates, scripts, archive
// assets and raw files, by asset path (lower-cased here). All static; main thread only.
#pragma once

#include <string>

#include "asset/AsyncAsset.h"

namespace Framework::OstraAsset {

class AssetManager;

class AssetExtensions {
public:
    // LoadAsset("res/ui/prefab/" + path + ".prefab", complete, async, App.abMode).
    static kelp::Ref<AsyncAsset> LoadUI(AssetManager& manager, const std::string& path, LoadCallback complete,
                                        bool async = true);
    // LoadAsset("res/lua/" + path + ".bytes", complete, async, App.abLua).
    static kelp::Ref<AsyncAsset> LoadLua(AssetManager& manager, const std::string& path, LoadCallback complete,
                                         bool async = true);
    // None (and no callback) when abModeOrLua is off. Synchronously the callback fires before
    // the handle is returned.
    static kelp::Ref<AsyncAsset> LoadAsset(AssetManager& manager, const std::string& path, LoadCallback complete,
                                           bool async = true, bool abModeOrLua = true);
    static kelp::Ref<AsyncAsset> LoadFileAsset(AssetManager& manager, const std::string& path, LoadCallback complete,
                                               bool async = true, bool abModeOrLua = true);
};

} // namespace Framework::OstraAsset
