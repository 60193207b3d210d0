/*
 * Turns the argument list into one pack run and an exit status. The run passes through stages that
 * can each end it: arguments, config, Packer::Plan, ContentChecker, a trial read of the signing
 * key, Packer::Write and last the signature. Nothing before Write touches the output folder, and a
 * new check belongs ahead of it for that reason. One Packer carries the planned content from Plan
 * through the checker to Write. Errors and findings go to stderr, the help text and the closing
 * summary to stdout.
 */
#include "tools/pack/PackCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "shell/ManifestSignature.h"
#include "tools/pack/ContentChecker.h"
#include "tools/pack/Packer.h"

namespace kelp::tools {
namespace {

constexpr const char* kUsage =
    "usage: kelp pack SRC OUT [--config pack.json] [--check] [--sign KEY.pem]\n"
    "  Packs the content folder SRC into the package asset folder OUT: archives, raw files,\n"
    "  Manifest.json and ManifestMapping.json. Without --config, SRC/pack.json is used when present.\n"
    "  Content is also read as the runtime reads it (template classes, fields and values, assets,\n"
    "  Lua syntax): its findings are warnings, or with --check refuse the pack (status 1).\n"
    "  --sign writes Manifest.json.sig, the Ed25519 signature of Manifest.json by the key.\n";

// Returns the status 2 itself, so a caller can print the reason and leave with a single return
// statement. An empty reason prints the usage text alone.
int usage(const std::string& why) {
    if (!why.empty()) std::cerr << "kelp pack: " << why << "\n";
    std::cerr << kUsage;
    return 2;
}

// Writes OUT/Manifest.json.sig: the hex signature of the manifest's bytes.
bool signManifest(const std::string& out, const std::string& key, std::string& error) {
    // The manifest is read back from disk in binary mode, so the signature covers the bytes as
    // written. This needs Packer::Write to have put Manifest.json into OUT first.
    std::filesystem::path manifest = std::filesystem::path(out) / "Manifest.json";
    std::ifstream in(manifest, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string signature = Framework::ManifestSignature::Sign(text.str(), key, error);
    if (signature.empty()) return false;
    std::ofstream sig(manifest.string() + ".sig", std::ios::binary | std::ios::trunc);
    sig << signature << "\n";
    // The stream buffers its text, so a failed write may show only at the flush.
    if (!sig.flush()) {
        error = "cannot write " + manifest.string() + ".sig";
        return false;
    }
    return true;
}

} // namespace

int RunPackCommand(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    std::string configPath, signKey;
    bool check = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help" || args[i] == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (args[i] == "--check") {
            check = true;
        } else if (args[i] == "--config") {
            if (i + 1 >= args.size()) return usage("--config needs a file");
            configPath = args[++i];
        } else if (args[i] == "--sign") {
            if (i + 1 >= args.size()) return usage("--sign needs a private key file");
            signKey = args[++i];
        } else if (args[i].rfind("--", 0) == 0) {
            // The known options were tried above, so a word that still starts with two dashes is
            // refused here. A word with one dash, other than -h, is taken as a folder name.
            return usage("unknown option " + args[i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2) return usage("SRC and OUT are required");
    const std::string& src = positional[0];
    const std::string& out = positional[1];
    if (out.empty()) return usage("OUT is empty");
    std::error_code ec;
    if (!std::filesystem::is_directory(src, ec)) return usage("SRC is not a folder: " + src);
    // An explicit --config wins over SRC/pack.json. With neither, configPath stays empty and the
    // PackConfig defaults hold: no rules and version "1".
    if (configPath.empty() && std::filesystem::is_regular_file(std::filesystem::path(src) / "pack.json", ec))
        configPath = (std::filesystem::path(src) / "pack.json").string();

    PackConfig config;
    if (!configPath.empty()) {
        std::ifstream in(configPath, std::ios::binary);
        // A config that cannot be opened counts as bad usage (2), one that opens but does not
        // parse as refused content (1).
        if (!in) return usage("cannot read the config " + configPath);
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        auto parsed = PackConfig::Parse(text.str(), &why);
        if (!parsed) {
            std::cerr << "kelp pack: " << configPath << ": " << why << "\n";
            return 1;
        }
        config = std::move(*parsed);
    }

    Packer packer(src, std::move(config));
    std::vector<std::string> problems;
    if (!packer.Plan(problems)) {
        for (const std::string& p : problems) std::cerr << "kelp pack: " << p << "\n";
        return 1;
    }
    std::vector<std::string> findings = ContentChecker(packer).Check();
    for (const std::string& f : findings) std::cerr << "kelp pack: " << (check ? "" : "warning: ") << f << "\n";
    if (check && !findings.empty()) return 1;
    std::string error;
    // The key is read before anything is written, so a bad key leaves OUT as it was.
    if (!signKey.empty() && Framework::ManifestSignature::PublicKeyOf(signKey, error).empty()) {
        std::cerr << "kelp pack: --sign: " << error << "\n";
        return 1;
    }
    if (!packer.Write(out, &error)) {
        std::cerr << "kelp pack: " << error << "\n";
        return 1;
    }
    // Write swaps in a whole new folder, so a signature file from an earlier run is gone by now
    // and is made again from the new manifest.
    if (!signKey.empty() && !signManifest(out, signKey, error)) {
        std::cerr << "kelp pack: --sign: " << error << "\n";
        return 1;
    }
    std::cout << "kelp pack: " << packer.archives().size() << " archives, " << packer.rawFiles().size()
              << " raw files written to " << out << "\n";
    return 0;
}

} // namespace kelp::tools
