/*
 * Turns the arguments into a RunOptions in one pass, then checks the rules that span several
 * options. Plain flags are matched by name; an option with a value goes through a table of
 * setters, each of which stores its value and says whether it is acceptable. The first problem
 * ends parsing with one error line, so a half-filled record never reaches the caller.
 */
#include "tools/run/RunOptions.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/java/JavaVm.h"

namespace kelp::tools {
namespace {

// A number as written on a command line: no leading space or sign a reader would skip.
bool plainNumber(const std::string& s) {
    // Looks at the first character only; the readers below judge the rest. It keeps out " 5" and
    // "+5", which strtol would take, and "nan" and "inf", which strtod would take.
    return !s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '.' || s[0] == '-');
}

// A whole number within the int range.
bool toLong(const std::string& s, long& out) {
    if (!plainNumber(s)) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // The end check refuses trailing text, as in "12x", and a lone "-", where strtol converts
    // nothing and leaves end at the start. The int limits matter where long is 64 bits wide, as
    // strtol itself then accepts more.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = v;
    return true;
}

// Works like toLong but without a range of its own. "-inf" still gets through here, so the caller
// has to bound the result, as --fixed-dt does.
bool toDouble(const std::string& s, double& out) {
    if (!plainNumber(s)) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first 'x', so "720x1280" gives 720 and 1280, while "720x" fails on its empty
// second half. Both sides must lie in 1 to 8192, and the outputs are written only once both pass.
bool toSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    long lw, lh;
    if (x == std::string::npos || !toLong(s.substr(0, x), lw) || !toLong(s.substr(x + 1), lh)) return false;
    if (lw < 1 || lh < 1 || lw > 8192 || lh > 8192) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

} // namespace

const char* RunUsage() {
    return "usage: kelp run [--assets DIR] [--data DIR] [--config FILE] [--frames N] [--fixed-dt SECONDS]\n"
           "                [--exit-on-error] [--exit-on-warning] [--input FILE] [--screen WIDTHxHEIGHT]\n"
           "                [--window] [--screenshot FILE --screenshot-frame N]... [--asset-report]\n"
           "                [--tree FRAME] [--watch SRC] [--java-host CLASSPATH:CLASS]\n"
           "  --tree FRAME prints every object path of the scene (active state, layer) after that frame.\n"
           "  --watch SRC packs the content folder SRC, runs it, and packs and restarts on every change.\n";
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    // Options taking a value: name -> setter returning false on a bad value.
    using Setter = std::function<bool(const std::string&)>;
    // The setters write straight into `o`, some before they judge the value; that is harmless
    // because a refusal discards the whole record.
    const std::map<std::string, Setter> valued = {
        {"--assets", [&](const std::string& v) { o.assets = v; return !v.empty(); }},
        {"--data", [&](const std::string& v) { o.data = v; return !v.empty(); }},
        {"--config", [&](const std::string& v) { o.config = v; return !v.empty(); }},
        {"--input", [&](const std::string& v) { o.input = v; return !v.empty(); }},
        {"--watch", [&](const std::string& v) { o.watch = v; return !v.empty(); }},
        {"--frames", [&](const std::string& v) { return toLong(v, o.frames) && o.frames >= 0; }},
        {"--fixed-dt", [&](const std::string& v) { return toDouble(v, o.fixedDt) && o.fixedDt > 0 && o.fixedDt <= 1; }},
        {"--tree", [&](const std::string& v) { return toLong(v, o.treeFrame) && o.treeFrame >= 1; }},
        {"--screen", [&](const std::string& v) { return toSize(v, o.screenWidth, o.screenHeight); }},
        {"--java-host",
         [&](const std::string& v) {
             // Parsed here only to refuse a bad value early. The text is what is kept, and
             // RunSession::Start parses it again.
             kelp::JavaVm::Options host;
             o.javaHost = v;
             return kelp::JavaVm::ParseHost(v, host);
         }},
        {"--screenshot", [&](const std::string& v) { o.screenshots.push_back({v, -1}); return !v.empty(); }},
        {"--screenshot-frame",
         [&](const std::string& v) {
             // Frame -1 marks a screenshot still waiting for its number. The search runs from the
             // front, so after two --screenshot options A and B, the frames 5 and 9 go to A and B
             // in that order.
             long f;
             if (!toLong(v, f) || f < 1) return false;
             // Pairs with the latest --screenshot that has no frame yet.
             for (auto& s : o.screenshots)
                 if (s.frame < 0) { s.frame = f; return true; }
             return false;
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--exit-on-error") { o.exitOnError = true; continue; }
        if (a == "--exit-on-warning") { o.exitOnWarning = true; continue; }
        if (a == "--asset-report") { o.assetReport = true; continue; }
        if (a == "--window") { o.window = true; continue; }
        auto it = valued.find(a);
        if (it == valued.end()) {
            error = "kelp run: unknown argument '" + a + "'";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like: "--data --window" names
        // a folder "--window".
        if (i + 1 >= args.size()) {
            error = "kelp run: " + a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (!it->second(v)) {
            error = "kelp run: bad value '" + v + "' for " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (!o.watch.empty() && !o.assets.empty()) {
        error = "kelp run: --watch SRC packs its own asset folder; leave out --assets";
        return std::nullopt;
    }
    // A frame still at -1 here was never paired, and its screenshot would never be taken.
    for (auto& s : o.screenshots)
        if (s.frame < 0) {
            error = "kelp run: --screenshot " + s.path + " needs a --screenshot-frame";
            return std::nullopt;
        }
    return o;
}

} // namespace kelp::tools
