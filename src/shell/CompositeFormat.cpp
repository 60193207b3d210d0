/*
 * Turns a format string with numbered items and a list of values into text. Format walks the
 * string once, copies literal text and hands each item's value and format part to FormatOne, which
 * passes numbers on to number. There a letter with at most two digits selects a standard format,
 * and other non-empty specs go to custom as patterns. The decimal forms on both paths take their
 * rounding from fixed and their commas from grouped. No state is kept between calls, and malformed
 * input throws std::invalid_argument.
 */
#include "shell/CompositeFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void badFormat() { throw std::invalid_argument("Input string was not in a correct format."); }

// Shortest text that reads back as the same number, without a trailing ".0".
std::string plainNumber(double d) {
    // to_chars would write "nan" and "inf", so these values are named here; fixed sends them here
    // as well.
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, end);
    size_t e = s.find('e');
    if (e != std::string::npos) {
        // 1e+20 -> 1E+20, 1e-07 -> 1E-07
        s[e] = 'E';
        if (e + 1 < s.size() && s[e + 1] != '-' && s[e + 1] != '+') s.insert(e + 1, "+");
    }
    return s;
}

// Fixed-point text with `precision` decimals, halves rounded away from zero (as the scripts'
// platform formats): the exact expansion is cut and rounded by hand.
std::string fixed(double d, int precision) {
    if (std::isnan(d) || std::isinf(d)) return plainNumber(d);
    precision = std::clamp(precision, 0, 99);
    char buf[512];
    // Writes forty digits more than wanted, so the cut below decides the rounding instead of
    // printf. The largest double has 309 integer digits, so at precision 99 the text takes 309 + 1
    // + 139 characters and fits the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", precision + 40, std::fabs(d));
    std::string s = buf;
    size_t dot = s.find('.');
    // At precision 0 the point is cut off too.
    size_t keep = dot + static_cast<size_t>(precision) + (precision > 0 ? 1 : 0);
    // 0.125 at precision 2 is cut to "0.12", and the next digit, 5, rounds it up to "0.13".
    bool up = s[dot + static_cast<size_t>(precision) + 1] >= '5';
    s.resize(keep);
    if (up) {
        size_t i = s.size();
        // Carries leftwards across the point: 9.99 at precision 1 is cut to "9.9", turns into
        // "0.0" and gains a leading 1, giving "10.0".
        while (i-- > 0) {
            if (s[i] == '.') continue;
            if (s[i] != '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
            if (i == 0) s.insert(0, "1");
        }
    }
    // A value that rounds to zero loses its sign, so -0.001 at precision 2 gives "0.00".
    // customSection relies on this when it looks for a leading '-'.
    if (std::signbit(d) && s.find_first_not_of("0.") != std::string::npos) s.insert(0, "-");
    return s;
}

// Inserts ',' every three digits of the integer part of a plain decimal text.
std::string grouped(std::string s) {
    size_t start = s[0] == '-' ? 1 : 0;
    size_t dot = s.find('.');
    size_t intEnd = dot == std::string::npos ? s.size() : dot;
    // Works from the right, so an insertion never shifts the positions still to come: "-1234567.5"
    // becomes "-1234,567.5", then "-1,234,567.5". Counting from start keeps "-123" from becoming
    // "-,123".
    for (size_t pos = intEnd; pos > start + 3;) {
        pos -= 3;
        s.insert(pos, ",");
    }
    return s;
}

// A negative value shows its 64-bit two's complement, so -1 gives sixteen F digits. digits is a
// minimum: 255 with 4 gives "00FF", and -1, for no precision, adds nothing.
std::string hex(int64_t v, int digits, bool upper) {
    char buf[32];
    std::snprintf(buf, sizeof buf, upper ? "%llX" : "%llx", static_cast<unsigned long long>(v));
    std::string s = buf;
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits - static_cast<int>(s.size())), '0');
    return s;
}

// Widens printf's exponent to at least three digits: 1234.5 at precision 2 is printed as
// "1.23e+03" and returned as "1.23E+003".
std::string exponent(double d, int precision, bool upper) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*e", precision, d);
    std::string s = buf;
    size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    std::string exp = s.substr(e + 2);
    while (exp.size() < 3) exp.insert(0, "0");
    return mantissa + (upper ? "E" : "e") + s[e + 1] + exp;
}

// Whether a formatted number shows no digit but zeros.
bool allZero(std::string_view s) { return s.find_first_of("123456789") == std::string_view::npos; }

// One section of a custom pattern: literal text around one run of placeholders ('0', '#', ','
// and '.'). The minus sign of a negative value shows only when `signed_`.
std::string customSection(double d, std::string_view pattern, bool signed_) {
    size_t first = pattern.find_first_of("0#.,");
    if (first == std::string_view::npos) return std::string(pattern);
    size_t last = pattern.find_last_of("0#.,");
    std::string_view prefix = pattern.substr(0, first), suffix = pattern.substr(last + 1);
    std::string_view body = pattern.substr(first, last - first + 1);
    // Scaling comes before rounding, so 0.125 under "0.0%" is rounded as 12.5.
    if (prefix.find('%') != std::string_view::npos || suffix.find('%') != std::string_view::npos) d *= 100;
    size_t dot = body.find('.');
    std::string_view intPart = body.substr(0, dot);
    std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
    int minInt = 0, minFrac = 0, maxFrac = 0;
    for (char c : intPart) minInt += c == '0';
    for (char c : fracPart) {
        // minFrac ends as the position of the last '0', so a '#' before it is mandatory too:
        // "0.#0" needs two decimals, "0.0#" one.
        if (c == '0') minFrac = ++maxFrac;
        else if (c == '#') ++maxFrac;
    }
    std::string s = fixed(d, maxFrac);
    // Drops only zeros standing on '#' places: 2 under "0.##" goes from "2.00" to "2." and then
    // "2".
    if (maxFrac > minFrac) {
        size_t keep = s.size() - static_cast<size_t>(maxFrac - minFrac);
        while (s.size() > keep && s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t intLen = s.find('.') == std::string::npos ? s.size() : s.find('.');
    // With no '0' before the point, a lone integer zero is hidden: 0.5 under "#.##" gives ".5",
    // and 0 under "#" gives no digit.
    if (intLen == 1 && s[0] == '0' && minInt == 0) {
        s.erase(0, 1);
        intLen = 0;
    }
    // Padding comes before grouping so that the added zeros get commas too: 12 under "0,000"
    // becomes "0012", then "0,012".
    if (static_cast<int>(intLen) < minInt) s.insert(0, static_cast<size_t>(minInt - static_cast<int>(intLen)), '0');
    if (intPart.find(',') != std::string_view::npos) s = grouped(s);
    return std::string(prefix) + (negative && signed_ ? "-" : "") + s + std::string(suffix);
}

// Whether `d` shows as zero under a section's placeholders.
bool roundsToZero(double d, std::string_view pattern) {
    size_t first = pattern.find_first_of("0#.,");
    if (first == std::string_view::npos) return d == 0;
    std::string_view body = pattern.substr(first, pattern.find_last_of("0#.,") - first + 1);
    bool percent = pattern.find('%') != std::string_view::npos;
    // Only the placeholder run is formatted, because the literal 2 in "v2 0.0" would count as a
    // nonzero digit. That leaves a '%' in the literal text behind, so its factor of 100 is applied
    // here.
    return allZero(customSection(percent ? d * 100 : d, body, false));
}

// A custom pattern of up to three ';'-separated sections: positive and zero; negative (shown
// without a minus sign); zero. An empty negative section leaves negatives to the first one
// (with their sign); a value that rounds to zero under its section takes the zero section (the
// first when there is none).
std::string custom(double d, std::string_view pattern) {
    std::vector<std::string_view> sections;
    for (size_t start = 0;;) {
        size_t end = pattern.find(';', start);
        sections.push_back(pattern.substr(start, end - start));
        // Stops after the third section; text behind a third ';' is ignored.
        if (end == std::string_view::npos || sections.size() == 3) break;
        start = end + 1;
    }
    if (sections.size() == 1) return customSection(d, sections[0], true);
    bool useNegative = d < 0 && !sections[1].empty();
    std::string_view chosen = useNegative ? sections[1] : sections[0];
    bool zeroSection = sections.size() == 3 && !sections[2].empty();
    // Under "0.0;(0.0);none", -1.25 gives "(1.3)", and -0.01, which rounds to zero, gives "none".
    // Without the third section -0.01 falls back to the first and gives "0.0".
    if (d == 0 || roundsToZero(std::fabs(d), chosen)) {
        if (zeroSection) return customSection(0, sections[2], false);
        if (useNegative) return customSection(0, sections[0], false);
    }
    return useNegative ? customSection(-d, chosen, false) : customSection(d, chosen, true);
}

// Currency under the invariant culture: "¤1,234.50", negatives in parentheses.
std::string currency(double d, int precision) {
    std::string n = grouped(fixed(std::fabs(d), precision));
    // -1234.5 gives "(¤1,234.50)", while -0.001 rounds to zero and gives "¤0.00" without
    // parentheses.
    return d < 0 && !allZero(n) ? "(¤" + n + ")" : "¤" + n;
}

std::string number(const FormatValue& value, std::string_view spec) {
    bool integral = std::holds_alternative<int64_t>(value);
    double d = integral ? static_cast<double>(std::get<int64_t>(value)) : std::get<double>(value);
    if (spec.empty()) return integral ? std::to_string(std::get<int64_t>(value)) : plainNumber(d);

    char letter = spec[0];
    std::string_view digits = spec.substr(1);
    // "F2" and "n" are standard; "0.00" does not start with a letter and "D100" has three digits,
    // so both are custom patterns.
    bool standard = std::isalpha(static_cast<unsigned char>(letter)) &&
                    digits.find_first_not_of("0123456789") == std::string_view::npos && digits.size() <= 2;
    if (!standard) return custom(d, spec);
    // Stays -1 when no precision is given, which lets each case choose its own default.
    int precision = -1;
    if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    bool upper = std::isupper(static_cast<unsigned char>(letter));
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'D': {
        if (!integral) badFormat();
        int64_t v = std::get<int64_t>(value);
        // Negating as unsigned keeps the smallest int64_t valid, since its magnitude does not fit
        // the signed type. The sign is added after padding, so -7 under "D3" gives "-007".
        std::string s = std::to_string(v < 0 ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
        if (static_cast<int>(s.size()) < precision) s.insert(0, static_cast<size_t>(precision - static_cast<int>(s.size())), '0');
        return (v < 0 ? "-" : "") + s;
    }
    case 'X':
        if (!integral) badFormat();
        return hex(std::get<int64_t>(value), precision, upper);
    case 'C': return currency(d, precision < 0 ? 2 : precision);
    case 'F': return fixed(d, precision < 0 ? 2 : precision);
    case 'N': return grouped(fixed(d, precision < 0 ? 2 : precision));
    case 'P': return grouped(fixed(d * 100, precision < 0 ? 2 : precision)) + " %";
    case 'E': return exponent(d, precision < 0 ? 6 : precision, upper);
    case 'G':
    case 'R':
        // A precision of 0 counts as none; otherwise it sets the significant digits, so 1234.5
        // under "G3" gives "1.23E+03".
        if (precision <= 0) return integral ? std::to_string(std::get<int64_t>(value)) : plainNumber(d);
        {
            char buf[64];
            std::snprintf(buf, sizeof buf, upper ? "%.*G" : "%.*g", precision, d);
            return buf;
        }
    default: throw std::invalid_argument("Format specifier was invalid.");
    }
}

// Reads digits at i and leaves i just past them. The limit of six digits keeps the value at 999999
// or less, which rules out overflow and bounds the padding a width can request.
int readInt(std::string_view s, size_t& i) {
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start || i - start > 6) badFormat();
    int v = 0;
    std::from_chars(s.data() + start, s.data() + i, v);
    return v;
}

void skipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

} // namespace

// The format part affects numbers only; other kinds ignore it, and Format still pads their text to
// the item's width.
std::string CompositeFormat::FormatOne(const FormatValue& value, std::string_view spec) {
    if (std::holds_alternative<std::monostate>(value)) return {};
    if (auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return number(value, spec);
}

std::string CompositeFormat::Format(std::string_view f, const std::vector<FormatValue>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size();) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            badFormat();
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        skipSpaces(f, i);
        int index = readInt(f, i);
        skipSpaces(f, i);
        int width = 0;
        bool left = false;
        if (i < f.size() && f[i] == ',') {
            ++i;
            skipSpaces(f, i);
            if (i < f.size() && f[i] == '-') {
                left = true;
                ++i;
            }
            width = readInt(f, i);
            skipSpaces(f, i);
        }
        std::string_view spec;
        if (i < f.size() && f[i] == ':') {
            // The format part runs to the first '}', so it cannot contain one. "{0:}" leaves it
            // empty, which means the plain text.
            size_t close = f.find('}', ++i);
            if (close == std::string_view::npos) badFormat();
            spec = f.substr(i, close - i);
            if (spec.find('{') != std::string_view::npos) badFormat();
            i = close;
        }
        if (i >= f.size() || f[i] != '}') badFormat();
        ++i;
        // Checked after the item has parsed, so a malformed item reports the format error first.
        if (index >= static_cast<int>(args.size()))
            throw std::invalid_argument("Index (zero based) must be greater than or equal to zero and less than the "
                                        "size of the argument list.");
        std::string text = FormatOne(args[static_cast<size_t>(index)], spec);
        // width is a minimum: 3.14159 under "{0,8:F2}" gets four spaces before "3.14", under
        // "{0,-8:F2}" four after, and longer text is not cut.
        size_t pad = static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
        if (!left) out.append(pad, ' ');
        out += text;
        if (left) out.append(pad, ' ');
    }
    return out;
}
