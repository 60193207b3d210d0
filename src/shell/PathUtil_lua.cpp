// Script binding of PathUtil (Framework.PathUtil): the shell's folders and asset locations.
#include "engine/lua/Binding.h"
#include "shell/ShellBase_lua.h"
#include "shell/PathUtil.h"

// The folder entries are bound as properties with a getter and no setter, so scripts read them
// like fields but cannot assign them. Each read calls the C++ function again and yields the
// engine's current folder, which is why a script that needs one often may prefer to keep it in a
// local.
void ScriptBindings::BindPathUtil(kelp::lua::State& state) {
    using Framework::PathUtil;
    // GetRealUrl looks at the disk on each call, so its answer changes once a writable copy of the
    // file appears; a script should ask again after writing one. ResolveUnderPersistent is not
    // bound, so Combine is the only joining function here, and it does not refuse ".." segments.
    kelp::lua::StaticClass(state, "Framework.PathUtil", "Folders of the application and the real location of asset files.")
        .staticProperty<&PathUtil::dataPath>("dataPath", "Application data folder.")
        .staticProperty<&PathUtil::streamingAssetsPath>("streamingAssetsPath", "Package asset folder (read-only).")
        .staticProperty<&PathUtil::persistentDataPath>("persistentDataPath", "Writable data folder.")
        .staticProperty<&PathUtil::serverDataPath>("serverDataPath", "dataPath with \"Assets\" -> \"ServerData/\", then the platform.")
        .staticProperty<&PathUtil::manifestConfigPath>("manifestConfigPath", "dataPath + \"/Manifest.json\".")
        .staticProperty<&PathUtil::manifestMappingConfigPath>("manifestMappingConfigPath", "dataPath + \"/ManifestMapping.json\".")
        .staticProperty<&PathUtil::versionConfigPath>("versionConfigPath", "\"Assets/LaunchConfig.asset\".")
        .staticProperty<&PathUtil::persistentDataUrl>("persistentDataUrl", "URL of the writable data folder, with '/'.")
        .staticProperty<&PathUtil::streamingAssetsUrl>("streamingAssetsUrl", "URL of the package asset folder, with '/'.")
        .function<&PathUtil::GetRealUrl>("GetRealUrl", "The writable copy of an asset file when it exists, else the packaged one.")
        .function<&PathUtil::GetPath>("GetPath", "Every '\\' replaced by '/'.")
        .function<&PathUtil::Combine>("Combine", "`path2` alone when rooted, else the two joined by one '/'.")
        .function<&PathUtil::GetPathName>("GetPathName", "Last segment (file name with extension).")
        .function<&PathUtil::GetFileNameWithoutExtension>("GetFileNameWithoutExtension", "Last segment without extension.")
        .function<&PathUtil::GetExtension>("GetExtension", "\".ext\", or \"\".");
}
