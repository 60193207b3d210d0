// Pattern: one regular expression compiled for UTF-16 text (PCRE2, Unicode classes), with its
// match data and match limits. A search that hits the limits counts as no match and logs one
// warning for the pattern's lifetime. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Framework {

class Pattern {
public:
    // Aborts with a message when `expression` does not compile (the expressions are the code's own).
    Pattern(std::u16string_view expression, std::string name);
    ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // Searches `subject` from `start`; true with the groups readable until the next search.
    bool Find(std::u16string_view subject, size_t start);
    // Group g of the last match (0: the whole match); npos offsets for a group that did not take part.
    size_t groupStart(int g) const;
    size_t groupEnd(int g) const;
    bool groupMatched(int g) const { return groupStart(g) != npos; }
    int groupCount() const noexcept { return m_groups; }
    // Removes every match of the pattern from `text` (searched left to right, in place).
    void RemoveAll(std::u16string& text);

    // Backtracking steps a search may take before it gives up.
    static constexpr uint32_t kMatchLimit = 2'000'000;
    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    std::string m_name;
    void* m_code = nullptr;
    void* m_data = nullptr;
    void* m_context = nullptr;
    const size_t* m_ovector = nullptr;
    int m_groups = 0;
    bool m_warned = false;
};

// The three expressions of rich text, compiled once per world.
struct MarkupPatterns {
    MarkupPatterns();
    // Underline, link and image markup (groups: 1 the element; attributes; the content ">...<").
    Pattern markup;
    // Colour, size, bold and italic tags and runs of spaces, tabs and line breaks.
    Pattern richTags;
    // Typewriter segments: markup elements and rich-text tags, each with one content group.
    Pattern segment;

    static MarkupPatterns& instance();
};

} // namespace Framework
