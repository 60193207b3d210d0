#include "tools/text/TextCommands.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/Time.h"
#include "engine/core/Utf16.h"
#include "engine/scene/Quarl.h"
#include "shell/Shell.h"
#include "tools/text/TextRender.h"
#include "widgets/TextEx.h"

namespace kelp::tools {
namespace {

using Json = nlohmann::ordered_json;

const char* kTextUsage =
    "usage: kelp text [--rich] [--no-ex] [--font-size N] [--img-size N] [--png FILE [--width W] [--markimg FILE]] TEXT\n"
    "       kelp text --batch [options]   (one JSON string per line on standard input)\n"
    "  Assigns TEXT to a fresh TextEx (markup on unless --no-ex, the graphic's rich text on with\n"
    "  --rich; font size 30 and image size 16 by default) and prints {\"text\", \"marks\"} on one line.\n"
    "  --png renders the element (default font, W units wide, 600 by default, wrapping) with its\n"
    "  underlines, and its inline images from the MarkImg data asset FILE given by --markimg.\n";

const char* kTypewriterUsage =
    "usage: kelp typewriter [--w S] [--l S] [--fixed-dt S] TEXT\n"
    "  Runs a TextEx typewriter on TEXT under the frame loop with a fixed clock (0.01 s by default;\n"
    "  --w and --l: pace per character and pause after a line break, 0.2 s by default) and prints\n"
    "  {\"plain\", \"total\", \"events\"} on one line.\n";

int usageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "kelp %s: %s (kelp %s --help shows the usage)\n", command, message.c_str(), command);
    return 2;
}

std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json optionalText(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

bool parseNumber(const std::string& v, double& out, double min, double max) {
    try {
        size_t used = 0;
        out = std::stod(v, &used);
        return used == v.size() && std::isfinite(out) && out >= min && out <= max;
    } catch (const std::exception&) {
        return false;
    }
}

struct TextOptions {
    bool rich = false;
    bool ex = true;
    bool batch = false;
    int fontSize = 30;
    int imgSize = 16;
    std::string png;
    int width = 600;
    std::string markImg;
    std::optional<std::string> text;
};

Framework::TextEx* freshText(const TextOptions& o, Ref<Quarl>& holder) {
    holder = Quarl::CreateUI("Text");
    auto* t = holder->AddComponent<Framework::TextEx>();
    t->setFontSize(o.fontSize);
    t->setImgSize(o.imgSize);
    t->setSupportRichText(o.rich);
    t->setUseEx(o.ex);
    return t;
}

Json describe(const Framework::TextEx& t) {
    Json marks = Json::array();
    for (const Framework::Mark* m : t.markList())
        marks.push_back({{"type", EnumNames<Framework::Mark::MarkType>::names[static_cast<int>(m->markType)]},
                         {"start", m->startIndex()},
                         {"end", m->endIndex()},
                         {"colorString", optionalText(m->colorString)},
                         {"href", optionalText(m->href)},
                         {"imgName", optionalText(m->imgName)},
                         {"imgSize", m->imgSize}});
    return {{"text", t.text()}, {"marks", marks}};
}

std::string describeText(const TextOptions& o, const std::string& text) {
    Ref<Quarl> holder;
    Framework::TextEx* t = freshText(o, holder);
    t->setText(text);
    std::string line = dump(describe(*t));
    holder->destroyObject();
    return line;
}

} // namespace

int RunTextCommand(const std::vector<std::string>& args, std::istream& in) {
    TextOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kTextUsage, stdout);
            return 0;
        }
        if (a == "--rich") { o.rich = true; continue; }
        if (a == "--no-ex") { o.ex = false; continue; }
        if (a == "--batch") { o.batch = true; continue; }
        if (a.rfind("--", 0) == 0) {
            if (i + 1 >= args.size()) return usageError("text", "option " + a + " needs a value");
            const std::string& v = args[++i];
            double n = 0;
            if (a == "--font-size" || a == "--img-size" || a == "--width") {
                if (!parseNumber(v, n, a == "--img-size" ? 0 : 1, 4096) || n != std::floor(n))
                    return usageError("text", "bad value '" + v + "' for " + a);
                (a == "--font-size" ? o.fontSize : a == "--img-size" ? o.imgSize : o.width) = static_cast<int>(n);
            } else if (a == "--png") {
                o.png = v;
            } else if (a == "--markimg") {
                o.markImg = v;
            } else {
                return usageError("text", "unknown option '" + a + "'");
            }
            continue;
        }
        if (o.text) return usageError("text", "more than one TEXT ('" + a + "'); quote the text");
        o.text = a;
    }
    if (o.batch == o.text.has_value())
        return usageError("text", o.batch ? "--batch reads its texts from standard input, not the command line"
                                          : "no TEXT given");
    if (o.batch && !o.png.empty()) return usageError("text", "--png renders one TEXT, not a batch");
    if (o.png.empty() && !o.markImg.empty()) return usageError("text", "--markimg needs --png");

    Framework::Shell world;
    if (!o.batch) {
        std::puts(describeText(o, *o.text).c_str());
        if (o.png.empty()) return 0;
        std::string error;
        if (!RenderTextPng(*o.text, {o.rich, o.ex, o.fontSize, o.imgSize, o.width, o.markImg}, o.png, error)) {
            std::fprintf(stderr, "kelp text: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    int status = 0;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        Json input = Json::parse(line, nullptr, false);
        if (!input.is_string()) {
            std::fprintf(stderr, "kelp text: line %d is not a JSON string\n", number);
            std::puts(dump({{"error", "line " + std::to_string(number) + " is not a JSON string"}}).c_str());
            status = 1;
            continue;
        }
        std::puts(describeText(o, input.get<std::string>()).c_str());
    }
    return status;
}

int RunTypewriterCommand(const std::vector<std::string>& args) {
    double w = 0.2, l = 0.2, dt = 0.01;
    std::optional<std::string> text;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kTypewriterUsage, stdout);
            return 0;
        }
        if (a == "--w" || a == "--l" || a == "--fixed-dt") {
            if (i + 1 >= args.size()) return usageError("typewriter", "option " + a + " needs a value");
            const std::string& v = args[++i];
            double& out = a == "--w" ? w : a == "--l" ? l : dt;
            if (!parseNumber(v, out, a == "--fixed-dt" ? 1e-6 : 0, 3600) || (a == "--fixed-dt" && out > 1))
                return usageError("typewriter", "bad value '" + v + "' for " + a);
            continue;
        }
        if (a.rfind("--", 0) == 0) return usageError("typewriter", "unknown option '" + a + "'");
        if (text) return usageError("typewriter", "more than one TEXT ('" + a + "'); quote the text");
        text = a;
    }
    if (!text) return usageError("typewriter", "no TEXT given");

    Framework::Shell world;
    Time::setFixedStepMode(dt);
    std::string source = *text;
    Framework::TextEx::ReplaceLineBreaks(source);
    Framework::TypewriterList segments;
    std::u16string plain;
    Framework::Typewriter::Find(Utf16::FromUtf8(source), segments, plain);
    Framework::Typewriter::GetToPool(segments);
    const int total = static_cast<int>(plain.size());

    Ref<Quarl> holder = Quarl::CreateUI("Text");
    auto* t = holder->AddComponent<Framework::TextEx>();
    t->setUseEx(true);
    t->setWriteIntervalTime(static_cast<float>(w));
    t->setWriteLineIntervalTime(static_cast<float>(l));
    Json events = Json::array();
    const double start = Time::time();
    auto at = [&] { return std::round((Time::time() - start) * 1e6) / 1e6; };
    bool complete = false;
    t->onTypeWriterChange().AddListener({1, [&](float progress, std::string shown) {
        events.push_back({{"t", at()}, {"event", "change"}, {"text", shown},
                          {"revealed", std::lround(progress * total)}, {"total", total}, {"progress", progress}});
    }});
    t->onTypeWriterComplete().AddListener({2, [&](std::string shown) {
        events.push_back({{"t", at()}, {"event", "complete"}, {"text", shown}, {"revealed", total}, {"total", total}});
        complete = true;
    }});
    events.push_back({{"t", 0.0}, {"event", "start"}, {"text", ""}, {"revealed", 0}, {"total", total}});
    t->setTypewriterText(*text);
    // Every character takes at most w + L plus a frame of each; the cap only guards a stuck run.
    const double perChar = std::ceil((w + l) / dt) + 2;
    const double cap = std::min(1e8, perChar * (total + 1) + 10);
    for (double frame = 0; !complete && frame < cap; ++frame) world.Frame();
    std::puts(dump({{"plain", Utf16::ToUtf8(plain)}, {"total", total}, {"events", events}}).c_str());
    if (!complete) {
        std::fprintf(stderr, "kelp typewriter: the run did not complete\n");
        return 1;
    }
    return 0;
}

} // namespace kelp::tools
