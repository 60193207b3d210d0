// CompositeFormat: numbered-placeholder formatting of script values ("{0}", "{1,8}", "{2:F2}"),
// as the game's scripts write their texts: "{{" and "}}" are literal braces, an item may carry an
// alignment (negative: left-aligned) and a numeric format under the invariant culture (C, D, X,
// N, F, P, E, G, R with a precision; another letter is an invalid specifier), or a custom
// pattern of '0', '#', '.', ',' and '%' in up to three ';' sections (positive; negative; zero).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A value handed to a format item: none, a boolean, an integer, a number or a text.
using FormatValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

class CompositeFormat {
public:
    // Throws std::invalid_argument for a malformed format or an item index without a value.
    static std::string Format(std::string_view format, const std::vector<FormatValue>& args);
    // The text of one value under a format part ("" for the plain text).
    static std::string FormatOne(const FormatValue& value, std::string_view spec);
};
