// PackConfig: the rules of pack.json that put content files into named archives, and the
// manifest versions. The first rule whose pattern matches a file's path wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelp::tools {

struct PackRule {
    // A folder ("res/ui/atlas/", every file below it) or a glob over the whole path
    // ("*" within one folder, "**" across folders, "?" one character).
    std::string match;
    std::string archive;  // archive name, lower case, ending ".ostra3d"
};

class PackConfig {
public:
    // Parses pack.json text. None, with `error` set, on a bad document.
    static std::optional<PackConfig> Parse(const std::string& text, std::string* error);

    // The archive of the first matching rule, or "" when none matches.
    std::string archiveFor(const std::string& path) const;

    std::vector<PackRule> rules;
    std::string version = "1";
    std::string assetVersion;  // empty: a digest of the archives' checksums
    std::string packageVersion;  // the application's version in the package; empty: none written
};

// Glob match of a '/'-separated path (see PackRule).
bool GlobMatch(const std::string& pattern, const std::string& path);
// True when `name` is a relative path that stays inside its folder (no "..", no root, no "\").
bool IsSafeRelativePath(const std::string& name);

} // namespace kelp::tools
