/*
 * Turns a colour string into a Color32, either from hex digits after '#' or by looking up a name.
 * The result is built apart and assigned only on success.
 */
#include "engine/text/HtmlColor.h"

#include <array>
#include <cctype>

namespace kelp {
namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};

// Names must be lower case, since the comparison folds only the input. The count must match the
// rows: a spare slot would hold an empty name, which empty text would match.
constexpr std::array<NamedColor, 23> kNames{{
    {"aqua", {0, 255, 255, 255}},     {"black", {0, 0, 0, 255}},        {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},    {"cyan", {0, 255, 255, 255}},     {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},  {"gray", {128, 128, 128, 255}},   {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},   {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}},  {"maroon", {128, 0, 0, 255}},     {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},    {"orange", {255, 165, 0, 255}},   {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},        {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},  {"yellow", {255, 255, 0, 255}},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds only `a`; `b` must already be lower case.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

} // namespace

bool ParseHtmlColor(std::string_view text, Color32& out) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        const size_t n = hex.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        // Alpha starts opaque and is replaced only when a fourth channel is given.
        uint8_t c[4] = {0, 0, 0, 255};
        const bool shortForm = n <= 4;
        const size_t channels = shortForm ? n : n / 2;
        for (size_t i = 0; i < channels; ++i) {
            int v;
            if (shortForm) {
                int d = hexDigit(hex[i]);
                // Multiplying by 17 repeats the digit: 8 becomes 0x88 = 136 and f becomes 255. An
                // invalid digit (-1) is rejected before the value is used.
                v = d * 17;
                if (d < 0) return false;
            } else {
                // Two digits per channel, high one first: "80" gives 8 * 16 + 0 = 128.
                int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
                if (hi < 0 || lo < 0) return false;
                v = hi * 16 + lo;
            }
            c[i] = static_cast<uint8_t>(v);
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    for (const NamedColor& n : kNames)
        if (equalsIgnoreCase(text, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}

} // namespace kelp
