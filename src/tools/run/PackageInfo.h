// The package facts `kelp pack` writes beside the manifests ("Package.json": {"version": "..."}),
// installed as the application's version so scripts' force-update checks see the package's own.
#pragma once

#include <string>

namespace kelp::tools {

// The file's name in a package folder.
inline constexpr const char* kPackageInfoFile = "Package.json";

// Installs the version of `assets`/Package.json; without the file the build's version stays.
// False, with a one-line `error`, when the file cannot be read or does not fit.
bool ApplyPackageInfo(const std::string& assets, std::string& error);

} // namespace kelp::tools
