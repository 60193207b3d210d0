/*
 * Parses pack.json into an ordered rule list and answers which archive a content path belongs to.
 * Parse lower-cases patterns and archive names, so archiveFor expects a path that is lower-case
 * too. Rules ending in '/' are compared as plain prefixes, the others go through GlobMatch, which
 * runs a memoized recursive matcher. IsSafeRelativePath is the shared test for names that become
 * output paths, used here on archive names and by the packer on content names.
 */
#include "tools/pack/PackConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

#include "engine/asset/AssetKind.h"
#include "engine/core/JsonText.h"

namespace kelp::tools {
namespace {

// Matches a glob against a path. Each (pattern position, path position) is decided once and
// remembered, so patterns with many "*" or "**/" take polynomial, not exponential, time.
class Glob {
public:
    // One cell per pair of positions, both ends included, since "at the end" is a position of its
    // own. The strings are held by reference and must outlive the object.
    Glob(const std::string& p, const std::string& s) : m_p(p), m_s(s), m_seen((p.size() + 1) * (s.size() + 1), 0) {}

    bool at(size_t pi, size_t si) {
        // The reference stays good across the recursion in decide because m_seen is never resized
        // after construction. A zero cell means not decided yet.
        char& seen = m_seen[pi * (m_s.size() + 1) + si];
        if (seen) return seen == kYes;
        bool match = decide(pi, si);
        seen = match ? kYes : kNo;
        return match;
    }

private:
    static constexpr char kYes = 1, kNo = 2;

    bool decide(size_t pi, size_t si) {
        const std::string& p = m_p;
        const std::string& s = m_s;
        // A used-up pattern matches only a used-up path, so the glob has to cover the whole path
        // and not just its start.
        if (pi == p.size()) return si == s.size();
        if (p.compare(pi, 2, "**") == 0) {
            size_t next = pi + 2;
            if (next < p.size() && p[next] == '/') {
                // "**/" matches zero or more whole folders.
                for (size_t k = si; k <= s.size(); ++k)
                    if ((k == si || s[k - 1] == '/') && at(next + 1, k)) return true;
                return false;
            }
            for (size_t k = si; k <= s.size(); ++k)
                if (at(next, k)) return true;
            return false;
        }
        if (p[pi] == '*') {
            for (size_t k = si; k <= s.size(); ++k) {
                if (at(pi + 1, k)) return true;
                if (k < s.size() && s[k] == '/') break;
            }
            return false;
        }
        if (si >= s.size() || (p[pi] != '?' && p[pi] != s[si]) || (p[pi] == '?' && s[si] == '/')) return false;
        return at(pi + 1, si + 1);
    }

    const std::string& m_p;
    const std::string& m_s;
    std::vector<char> m_seen;
};

} // namespace

bool GlobMatch(const std::string& pattern, const std::string& path) { return Glob(pattern, path).at(0, 0); }

bool IsSafeRelativePath(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos || name.find(':') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the second round starts at 2, the
    // length, finds an empty part and refuses the name.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<PackConfig> PackConfig::Parse(const std::string& text, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::optional<PackConfig>();
    };
    std::string why;
    nlohmann::json doc = ParseJsonText(text, why);
    if (doc.is_discarded()) return fail("not valid JSON: " + why);
    if (!doc.is_object()) return fail("not a JSON object");
    PackConfig c;
    for (auto [key, field] : {std::pair{"version", &c.version}, std::pair{"assetVersion", &c.assetVersion},
                              std::pair{"packageVersion", &c.packageVersion}}) {
        auto v = doc.find(key);
        if (v == doc.end()) continue;
        if (!v->is_string()) return fail(std::string("\"") + key + "\" must be a string");
        *field = v->get<std::string>();
    }
    if (auto a = doc.find("archives"); a != doc.end()) {
        if (!a->is_array()) return fail("\"archives\" must be an array of {\"match\", \"archive\"}");
        for (const auto& r : *a) {
            // For a rule that is not an object both iterators become r.end(), and the test below
            // stops there before reading through them. An empty "match" is refused as well because
            // archiveFor calls back() on it.
            auto m = r.is_object() ? r.find("match") : r.end();
            auto n = r.is_object() ? r.find("archive") : r.end();
            if (m == r.end() || n == r.end() || !m->is_string() || !n->is_string() || m->get<std::string>().empty())
                return fail("each rule of \"archives\" needs a \"match\" and an \"archive\" string");
            PackRule rule{ToLowerAscii(m->get<std::string>()), ToLowerAscii(n->get<std::string>())};
            if (!IsSafeRelativePath(rule.archive)) return fail("archive name \"" + rule.archive + "\" leaves the output folder");
            // The suffix is added when absent, so "ui" and "ui.ostra3d" name the same archive.
            if (!rule.archive.ends_with(".ostra3d")) rule.archive += ".ostra3d";
            c.rules.push_back(std::move(rule));
        }
    }
    return c;
}

std::string PackConfig::archiveFor(const std::string& path) const {
    for (const PackRule& r : rules) {
        // The folder "res/ui/" takes "res/ui/a.png" but not "res/uix.png", since the slash is part
        // of the prefix.
        bool folder = r.match.back() == '/';
        if (folder ? path.rfind(r.match, 0) == 0 : GlobMatch(r.match, path)) return r.archive;
    }
    // An empty result tells the packer to name the archive after the file itself.
    return {};
}

} // namespace kelp::tools
