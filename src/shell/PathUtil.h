// PathUtil: the folders and files the shell reads and writes, and the real location of an asset
// file (a copy in the writable data folder wins over the packaged one). All static; folders are
// read from the engine at each call, with '\' turned into '/'.
#pragma once

#include <string>
#include <string_view>

namespace Framework {

class PathUtil {
public:
    static std::string dataPath();
    static std::string streamingAssetsPath();
    static std::string persistentDataPath();
    // dataPath with every "Assets" replaced by "ServerData/", then the platform folder name.
    static std::string serverDataPath();
    static std::string manifestConfigPath();
    static std::string manifestMappingConfigPath();
    static std::string versionConfigPath();
    static std::string persistentDataUrl();
    static std::string streamingAssetsUrl();

    // "http..." unchanged; else "assets/" removed and the writable copy when it exists, else
    // the packaged path.
    static std::string GetRealUrl(std::string_view path);
    static std::string GetPath(std::string_view path);
    // path2 alone when it is rooted; else the two joined by one '/'.
    static std::string Combine(std::string_view path1, std::string_view path2);
    static std::string GetPathName(std::string_view path);
    static std::string GetFileNameWithoutExtension(std::string_view path);
    // ".ext", or "" when the last segment has none.
    static std::string GetExtension(std::string_view path);

    // The one path rule of every script file function: `path` ('/' or '\' separated, relative to
    // the writable data folder or absolute) with "..", "." and symbolic links resolved. Throws
    // std::invalid_argument, touching nothing, when the result is not strictly inside the folder
    // (the folder itself is not), when it is or holds the settings store, for an empty path or a
    // NUL byte.
    static std::string ResolveUnderPersistent(std::string_view path);
};

} // namespace Framework
