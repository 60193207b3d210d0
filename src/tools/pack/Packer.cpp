/*
 * Plans a package in memory from a content folder, then writes it out. Plan lists and sorts the
 * files, addFile sorts them into m_archives, m_mapping and m_raw, and the check methods then
 * derive m_deps and look for broken references, dependency cycles and output paths that collide.
 * Write relies on those maps, so it must follow a Plan that returned true. It builds the folder
 * under a temporary name through writeInto and swaps it in by renaming. Since the maps are
 * ordered, archives, dependencies and manifest entries come out in the same order for the same
 * content.
 */
#include "tools/pack/Packer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/asset/Template.h"
#include "engine/core/JsonText.h"
#include "engine/graphics/Png.h"
#include "shell/Util.h"
#include "tools/pack/ZipWriter.h"

namespace kelp::tools {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// 256 << 20 is 268,435,456 bytes; a file of exactly that size is still accepted.
constexpr uint64_t kMaxFileSize = 256ull << 20;


// Replaces what `out` held. An empty file succeeds with an empty vector.
bool readFile(const fs::path& p, std::vector<uint8_t>& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeFile(const fs::path& p, const std::string& text, std::string* error) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    if (out.good()) return true;
    if (error) *error = "cannot write " + p.string();
    return false;
}

// A dot counts only in the last path part: "res/a.png" becomes "res/a", while "res/v1.2/notes" is
// returned whole because its last dot lies before the last slash.
std::string withoutExtension(const std::string& path) {
    size_t slash = path.find_last_of('/'), dot = path.find_last_of('.');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

// Asset paths a template or material names, or "" with the reason when it does not parse.
std::string referencesOf(const PackedAsset& a, std::vector<std::string>& refs) {
    // An image names no other assets. It is decoded here only to learn whether it can be, and the
    // pixels are dropped.
    if (a.kind == AssetKind::Image) {
        std::string why;
        return DecodePng(a.bytes, &why) ? std::string() : "not a PNG image: " + why;
    }
    bool structured = a.spriteSettings || a.kind == AssetKind::Template || a.kind == AssetKind::Material ||
                      a.kind == AssetKind::Shader || a.kind == AssetKind::Data || a.kind == AssetKind::Skeleton;
    // Other kinds, such as text and scripts, are accepted without a look at their bytes and yield
    // no references.
    if (!structured) return {};
    std::string why;
    json doc = ParseJsonText(a.bytes, why);
    if (doc.is_discarded()) return "not valid JSON: " + why;
    if (a.kind == AssetKind::Template) {
        // Validation comes before AssetPaths, so paths are collected only from a document that
        // Validate accepted.
        if (std::string e = Template::Validate(doc); !e.empty()) return e;
        refs = Template::AssetPaths(doc);
    } else if (a.kind == AssetKind::Material) {
        if (!doc.is_object() || !doc.contains("shader") || !doc["shader"].is_string()) return "a material needs a \"shader\" name";
        // Textures are optional for a material, and entries that are not strings are passed over
        // without a message.
        if (auto t = doc.find("textures"); t != doc.end() && t->is_object())
            for (const auto& v : *t)
                if (v.is_string()) refs.push_back(v.get<std::string>());
    } else if (a.kind == AssetKind::Skeleton) {
        // The atlas images and materials; the rest is checked when the skeleton loads.
        auto atlases = doc.is_object() ? doc.find("atlases") : doc.end();
        if (atlases == doc.end() || !atlases->is_array()) return "a skeleton needs an \"atlases\" array";
        for (const json& atlas : *atlases)
            for (const char* key : {"texture", "material"})
                if (atlas.is_object() && atlas.contains(key) && atlas[key].is_string()) refs.push_back(atlas[key].get<std::string>());
    } else if (a.kind == AssetKind::Shader || a.kind == AssetKind::Data) {
        if (!doc.is_object()) return "not a JSON object";
        if (a.kind == AssetKind::Data && !(doc.contains("type") && doc["type"].is_string()))
            return "a data asset needs a \"type\" member";
        // An inline-image table draws from its atlas image.
        if (a.kind == AssetKind::Data && doc["type"] == "MarkImg" && doc.contains("m_mainTexture") && doc["m_mainTexture"].is_string())
            refs.push_back(doc["m_mainTexture"].get<std::string>());
    }
    return {};
}

} // namespace

Packer::Packer(std::string sourceFolder, PackConfig config) : m_src(std::move(sourceFolder)), m_config(std::move(config)) {}

bool Packer::Plan(std::vector<std::string>& problems) {
    // Success is judged by what this call adds, so entries the caller already had in the list do
    // not make it fail.
    size_t before = problems.size();
    std::error_code ec;
    std::vector<std::string> files;
    fs::recursive_directory_iterator it(m_src, fs::directory_options::none, ec), end;
    if (ec) {
        problems.push_back(m_src + ": cannot read the content folder: " + ec.message());
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            problems.push_back(m_src + ": " + ec.message());
            break;
        }
        std::string rel = it->path().lexically_relative(m_src).generic_string();
        if (it->is_symlink(ec)) {
            // The link is reported and not descended into, so one linked folder gives one problem
            // and not one for each file behind it.
            problems.push_back(rel + ": symbolic links are not packed");
            it.disable_recursion_pending();
        } else if (it->is_regular_file(ec) && rel != "pack.json") {
            files.push_back(rel);
        }
    }
    // Directory iteration has no fixed order. Sorting makes runs repeatable and also settles which
    // of two clashing files is kept: the first by name, with the later one reported.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) addFile(f, problems);
    // Keep each archive's entries in name order.
    for (auto& [name, assets] : m_archives)
        std::sort(assets.begin(), assets.end(), [](const PackedAsset& a, const PackedAsset& b) { return a.assetPath < b.assetPath; });
    // The order matters: references can be resolved only once all files are in m_mapping, and the
    // cycle check walks the m_deps that checkReferences fills.
    checkReferences(problems);
    checkCycles(problems);
    checkClashes(problems);
    return problems.size() == before;
}

void Packer::checkClashes(std::vector<std::string>& problems) {
    // Every output file by its path, with what writes it; a path that is also a folder of
    // another output clashes too.
    std::map<std::string, std::string> outputs = {{"manifest.json", "the manifest Manifest.json"},
                                                  {"manifestmapping.json", "the mapping ManifestMapping.json"}};
    // front() is valid because an archive enters m_archives only together with an asset. Names are
    // lower-cased to be comparable with the raw paths, which addFile has already lower-cased.
    for (const auto& [name, assets] : m_archives)
        outputs.emplace(ToLowerAscii(name), "the archive " + name + " (packed from " + assets.front().source + ")");
    // Lists the parent folders of a path: "a/b/c" gives "a" and "a/b".
    auto folders = [](const std::string& path) {
        std::vector<std::string> out;
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            out.push_back(path.substr(0, slash));
        return out;
    };
    for (const auto& [dest, src] : m_raw) {
        auto same = outputs.find(dest);
        if (same != outputs.end()) {
            problems.push_back(src + ": the raw file would overwrite " + same->second);
            continue;
        }
        // For example raw "ui.ostra3d/x" needs a folder at the place where the archive
        // "ui.ostra3d" is written as a file.
        for (const std::string& folder : folders(dest))
            if (auto f = outputs.find(folder); f != outputs.end())
                problems.push_back(src + ": the raw file needs a folder where " + f->second + " is written");
    }
    // The reverse case: an archive "ui/a.ostra3d" needs the folder "ui", which a raw file named
    // "ui" would occupy.
    for (const auto& [name, what] : outputs)
        for (const std::string& folder : folders(name))
            if (auto r = m_raw.find(folder); r != m_raw.end())
                problems.push_back(r->second + ": the raw file is written where " + what + " needs a folder");
}

void Packer::addFile(const std::string& rel, std::vector<std::string>& problems) {
    std::string lower = ToLowerAscii(rel);
    if (!IsSafeRelativePath(lower)) {
        // Say why truly: a ':' or '\\' stays inside, but is read as a drive, URL or separator elsewhere.
        bool foreign = lower.find(':') != std::string::npos || lower.find('\\') != std::string::npos;
        problems.push_back(rel + (foreign ? ": a ':' or '\\' in a name is not packed (other systems read it as a drive, "
                                            "a URL scheme or a folder separator)"
                                          : ": the name would leave the archive"));
        return;
    }
    std::error_code ec;
    // The size is tested before readFile, so an oversized file is never loaded into memory.
    if (fs::file_size(fs::path(m_src) / rel, ec) > kMaxFileSize) {
        problems.push_back(rel + ": larger than 256 MiB");
        return;
    }
    // Raw files skip the kind check and get no mapping entry, so an asset reference cannot resolve
    // to one. "raw/Video/A.mp4" is written as "video/a.mp4", while the value in m_raw keeps the
    // spelling on disk that the later copy needs.
    if (lower.rfind("raw/", 0) == 0) {
        std::string out = lower.substr(4);
        if (!m_raw.emplace(out, rel).second) problems.push_back(rel + ": another raw file has the same lower-case name");
        return;
    }
    PackedAsset a;
    a.source = rel;
    // Scripts change their extension: "res/lua/main.lua" is loaded as "res/lua/main.bytes".
    bool script = lower.ends_with(".lua");
    a.assetPath = script ? withoutExtension(lower) + ".bytes" : lower;
    a.kind = script ? AssetKind::Text : KindOfAsset(lower);
    // Cutting the five characters of ".json" turns "a.png.json" into "a.png". The file counts as
    // settings only if that image exists beside it.
    std::string image = IsSpriteSettings(lower) ? lower.substr(0, lower.size() - 5) : std::string();
    bool sidecar = !image.empty() && fs::exists(fs::path(m_src) / image, ec);
    if (!image.empty() && !sidecar) a.kind = AssetKind::Text;  // plain JSON that happens to end ".png.json"
    if (a.kind == AssetKind::Unknown && !sidecar) {
        problems.push_back(rel + ": unknown kind of file (only raw/ takes any file)");
        return;
    }
    if (a.kind == AssetKind::Scene) {
        problems.push_back(rel + ": scenes are not packed");
        return;
    }
    if (!readFile(fs::path(m_src) / rel, a.bytes)) {
        problems.push_back(rel + ": cannot be read");
        return;
    }
    // 255 - b flips all bits of a byte, so 97 is stored as 158, and applying the same step again
    // restores the script.
    if (script)
        for (uint8_t& b : a.bytes) b = static_cast<uint8_t>(255 - b);
    // Sprite settings go with their image, are not mapped and are not loaded on their own.
    const std::string& owner = sidecar ? image : a.assetPath;
    // Rules see the source name, so a script is matched as ".lua" and not as ".bytes". Sprite
    // settings ask with their image's path, which puts both into the same archive.
    std::string archive = m_config.archiveFor(sidecar ? image : lower);
    // Without a rule the archive is named after the file's stem. Files that differ only in
    // extension, such as "ui/a.png" and "ui/a.json", therefore share "ui/a.ostra3d".
    if (archive.empty()) archive = withoutExtension(owner) + ".ostra3d";
    if (!sidecar) {
        // Two sources can reach the same asset path, for example "Main.lua" and "main.lua" on a
        // case-sensitive disk. The first keeps the entry and the second is refused.
        auto [pos, added] = m_mapping.emplace(a.assetPath, archive);
        if (!added) {
            problems.push_back(rel + ": another file is packed as " + a.assetPath);
            return;
        }
    }
    a.spriteSettings = sidecar;
    m_archives[archive].push_back(std::move(a));
}

void Packer::checkReferences(std::vector<std::string>& problems) {
    for (auto& [archive, assets] : m_archives) {
        // Creates the entry even when nothing is referenced, so m_deps has a key for each archive
        // and checkCycles can start from any of them.
        m_deps[archive];
        for (const PackedAsset& a : assets) {
            std::vector<std::string> refs;
            if (std::string e = referencesOf(a, refs); !e.empty()) {
                problems.push_back(a.source + ": " + e);
                continue;
            }
            for (const std::string& ref : refs) {
                // Mapping keys are lower-case, so references match whatever case they are written
                // in. The message below shows the original spelling.
                auto m = m_mapping.find(ToLowerAscii(ref));
                if (m == m_mapping.end()) {
                    problems.push_back(a.source + ": references the missing asset " + ref);
                    continue;
                }
                // A reference inside the same archive is no dependency, which also keeps an
                // archive from forming a cycle with itself.
                if (m->second != archive) m_deps[archive].insert(m->second);
            }
        }
    }
}

void Packer::checkCycles(std::vector<std::string>& problems) {
    // Depth-first walk; a dependency met again on the current path closes a cycle.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& a) {
        state[a] = 1;
        path.push_back(a);
        // state[d] creates a 0 entry for an archive not met before, meaning not visited. The
        // recursion may touch m_deps too, but inserting into a std::map leaves this iteration
        // valid.
        for (const std::string& d : m_deps[a]) {
            if (state[d] == 1) {
                std::string cycle;
                // The cycle starts where d sits on the path, not at the path's root: with path a,
                // b, c and d = b the text reads "b -> c -> b".
                for (auto it = std::find(path.begin(), path.end(), d); it != path.end(); ++it) cycle += *it + " -> ";
                problems.push_back(a + ": archives depend on each other: " + cycle + d);
            } else if (state[d] == 0) {
                visit(d);
            }
        }
        path.pop_back();
        // A finished archive is not walked again, so one that several others depend on is visited
        // once.
        state[a] = 2;
    };
    for (const auto& [a, deps] : m_deps)
        if (state[a] == 0) visit(a);
}

bool Packer::Write(const std::string& outFolder, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::error_code ec;
    if (outFolder.empty()) return fail("OUT is empty");
    fs::path out = fs::absolute(outFolder, ec).lexically_normal();
    // "out/" normalizes to a path with an empty file name. Without this step the suffixes below
    // would name entries inside OUT and not siblings of it.
    if (out.filename().empty()) out = out.parent_path();
    // symlink_status looks at the link itself, so a dangling link at OUT is refused as well, while
    // a link to a folder passes.
    if (fs::exists(fs::symlink_status(out, ec)) && !fs::is_directory(out, ec))
        return fail("OUT exists and is not a folder: " + outFolder);
    // An existing Manifest.json is the sign of earlier pack output. It guards a folder of
    // unrelated files, since the swap below replaces the whole folder.
    if (fs::is_directory(out, ec) && !fs::is_empty(out, ec) && !fs::exists(out / "Manifest.json", ec))
        return fail("OUT is a folder kelp pack did not write (it has files but no Manifest.json); use an empty or new folder: " +
                    outFolder);
    // Built beside OUT and moved into place: a failed pack leaves the previous output as it was.
    fs::path fresh = out, previous = out;
    fresh += ".kelp-pack-new";
    previous += ".kelp-pack-old";
    // Clears what an interrupted run may have left under the two temporary names.
    fs::remove_all(fresh, ec);
    fs::remove_all(previous, ec);
    if (!writeInto(fresh, error)) {
        fs::remove_all(fresh, ec);
        return false;
    }
    bool hadOutput = fs::exists(out, ec);
    // The old folder has to move away first, because a folder cannot be renamed onto one that has
    // files in it.
    if (hadOutput) fs::rename(out, previous, ec);
    if (!ec) fs::rename(fresh, out, ec);
    if (ec) {
        std::string why = "cannot move the new output into " + outFolder + ": " + ec.message();
        std::error_code ignored;
        // If the old output was moved but the new one did not arrive, the old one is moved back. A
        // separate error code is used so that these steps leave the first failure alone.
        if (hadOutput && !fs::exists(out, ignored)) fs::rename(previous, out, ignored);
        fs::remove_all(fresh, ignored);
        return fail(why);
    }
    // The new output is already in place, so a failure here does not fail the pack; the next Write
    // removes the leftover.
    fs::remove_all(previous, ec);
    return true;
}

bool Packer::writeInto(const fs::path& out, std::string* error) {
    std::error_code ec;
    fs::create_directories(out, ec);
    ojson data = ojson::object();
    std::string digestInput;
    for (const auto& [name, assets] : m_archives) {
        fs::path file = out / name;
        fs::create_directories(file.parent_path(), ec);
        std::vector<ZipEntry> entries;
        // Entries point at the planned bytes and do not copy them, so m_archives must stay
        // unchanged until WriteZip returns.
        for (const PackedAsset& a : assets) entries.push_back({"assets/" + a.assetPath, &a.bytes});
        if (!WriteZip(file.string(), entries, error)) return false;
        std::vector<uint8_t> bytes;
        // The checksum and size are taken from the finished archive on disk, since they describe
        // the zip file and not the assets in it.
        if (!readFile(file, bytes)) {
            if (error) *error = "cannot read back " + file.string();
            return false;
        }
        ojson m = ojson::object();
        m["name"] = name;
        m["MD5"] = Framework::Util::GetMD5(bytes);
        m["size"] = static_cast<int64_t>(bytes.size());
        // Set explicitly so that an archive without dependencies gets [] and not null.
        m["dependencies"] = ojson::array();
        for (const std::string& d : m_deps[name]) m["dependencies"].push_back(d);
        m["content"] = "";
        // One "name:MD5" line per archive, in name order, so unchanged archives give an unchanged
        // digest.
        digestInput += name + ":" + m["MD5"].get<std::string>() + "\n";
        data[name] = std::move(m);
    }
    for (const auto& [dest, src] : m_raw) {
        fs::path file = out / dest;
        fs::create_directories(file.parent_path(), ec);
        if (!fs::copy_file(fs::path(m_src) / src, file, fs::copy_options::overwrite_existing, ec)) {
            if (error) *error = "cannot copy " + src + ": " + ec.message();
            return false;
        }
    }
    ojson manifest = ojson::object();
    manifest["version"] = m_config.version;
    // A configured assetVersion wins. The derived one covers archive names and checksums, and raw
    // files do not enter into it.
    manifest["assetVersion"] = m_config.assetVersion.empty()
                                   ? Framework::Util::GetMD5({reinterpret_cast<const uint8_t*>(digestInput.data()), digestInput.size()})
                                   : m_config.assetVersion;
    manifest["data"] = std::move(data);
    ojson mapping = ojson::object();
    // Created up front so that a package without mapped assets still has an empty object under
    // "data".
    mapping["data"] = ojson::object();
    for (const auto& [path, archive] : m_mapping) mapping["data"][path] = archive;
    // Package.json is written only when packageVersion is set; the nested braces build an object
    // with the single member "version".
    if (!m_config.packageVersion.empty() &&
        !writeFile(out / "Package.json", ojson{{"version", m_config.packageVersion}}.dump(2) + "\n", error))
        return false;
    // The second file is not attempted when the first fails, so `error` keeps the message of the
    // first failure. Write then removes the unfinished folder.
    return writeFile(out / "Manifest.json", manifest.dump(2) + "\n", error) &&
           writeFile(out / "ManifestMapping.json", mapping.dump(2) + "\n", error);
}

} // namespace kelp::tools
