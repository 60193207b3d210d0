// EnumNames<E>: the member names of an enumeration that templates and scripts set by name, in value
// order (every such enumeration numbers its members 0, 1, 2...). Each class declares the names of
// its own enumerations beside them with KELP_ENUM_NAMES.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace kelp {

template <class E> struct EnumNames;

#define KELP_ENUM_NAMES(E, label, ...)                                \
    template <> struct EnumNames<E> {                                 \
        static constexpr const char* name = label;                    \
        static constexpr const char* names[] = {__VA_ARGS__};         \
    }

template <class E>
constexpr size_t enumCount() noexcept { return std::size(EnumNames<E>::names); }

// The member of that name, or of that number when in range; nothing otherwise.
template <class E>
std::optional<E> enumFromName(std::string_view name) {
    for (size_t i = 0; i < enumCount<E>(); ++i)
        if (name == EnumNames<E>::names[i]) return static_cast<E>(i);
    return std::nullopt;
}
template <class E>
std::optional<E> enumFromNumber(long long n) {
    if (n < 0 || n >= static_cast<long long>(enumCount<E>())) return std::nullopt;
    return static_cast<E>(n);
}

// "unknown Image.Type 'Tiled' (expected Simple, Sliced, Filled or 0..2)".
template <class E>
std::string enumError(std::string_view got) {
    std::string s = "unknown " + std::string(EnumNames<E>::name) + " '" + std::string(got) + "' (expected ";
    for (size_t i = 0; i < enumCount<E>(); ++i) s += (i ? ", " : "") + std::string(EnumNames<E>::names[i]);
    return s + " or 0.." + std::to_string(enumCount<E>() - 1) + ")";
}

} // namespace kelp
