// Wraps PCRE2 for UTF-16 text and holds the rich-text expressions. The constructor compiles an
// expression and allocates its match data once; each Find writes its offsets into that same block,
// and groupStart and groupEnd read them from there, so a new search overwrites the previous
// result. RemoveAll is built on the same Find. The width must be defined before pcre2.h is
// included, since it selects the 16-bit types and functions.
#define PCRE2_CODE_UNIT_WIDTH 16
#include "widgets/Pattern.h"

#include <pcre2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Framework {

namespace {
pcre2_code* code(void* p) { return static_cast<pcre2_code*>(p); }
pcre2_match_data* data(void* p) { return static_cast<pcre2_match_data*>(p); }
PCRE2_SPTR units(std::u16string_view s) { return reinterpret_cast<PCRE2_SPTR>(s.data()); }
} // namespace

Pattern::Pattern(std::u16string_view expression, std::string name) : m_name(std::move(name)) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // UCP: \s is Unicode white space. Invalid UTF-16 (a lone surrogate) never matches instead of failing the search.
    m_code = pcre2_compile(units(expression), expression.size(),
                           PCRE2_UTF | PCRE2_UCP | PCRE2_DOTALL | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!m_code) {
        std::fprintf(stderr, "pattern %s does not compile (error %d at %zu)\n", m_name.c_str(), error, size_t(offset));
        std::abort();
    }
    uint32_t captures = 0;
    pcre2_pattern_info(code(m_code), PCRE2_INFO_CAPTURECOUNT, &captures);
    m_groups = static_cast<int>(captures);
    m_data = pcre2_match_data_create_from_pattern(code(m_code), nullptr);
    // Points into the match data, which is reused for each search, so the pointer holds until the
    // destructor frees that block.
    m_ovector = pcre2_get_ovector_pointer(data(m_data));
    auto* context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(context, kMatchLimit);
    // The depth limit is a quarter of the match limit, which comes to 500,000.
    pcre2_set_depth_limit(context, kMatchLimit / 4);
    m_context = context;
}

Pattern::~Pattern() {
    pcre2_match_context_free(static_cast<pcre2_match_context*>(m_context));
    pcre2_match_data_free(data(m_data));
    pcre2_code_free(code(m_code));
}

bool Pattern::Find(std::u16string_view subject, size_t start) {
    if (start > subject.size()) return false;
    const int rc = pcre2_match(code(m_code), units(subject), subject.size(), start, 0, data(m_data),
                               static_cast<pcre2_match_context*>(m_context));
    // The match data was sized from the pattern, so there is room for each group. Negative codes
    // cover both a plain miss and errors.
    if (rc >= 0) return true;
    if ((rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT) && !m_warned) {
        m_warned = true;
        kelp::Log::Warning("Rich text: the " + m_name + " expression gave up on a text of " +
                           std::to_string(subject.size()) + " units (match limit); treated as no match");
    }
    return false;
}

size_t Pattern::groupStart(int g) const {
    // Offsets lie in pairs, start then end: group 2 uses elements 4 and 5. A group that took no
    // part is reported as npos.
    const PCRE2_SIZE s = m_ovector[2 * g];
    return s == PCRE2_UNSET ? npos : static_cast<size_t>(s);
}

size_t Pattern::groupEnd(int g) const {
    const PCRE2_SIZE e = m_ovector[2 * g + 1];
    return e == PCRE2_UNSET ? npos : static_cast<size_t>(e);
}

void Pattern::RemoveAll(std::u16string& text) {
    // Compacts in place: the kept runs move left, the search reads ahead of them.
    size_t read = 0, write = 0;
    // write never gets ahead of from, so moving a run left does not disturb text still to be
    // searched.
    auto keep = [&](size_t from, size_t to) {
        std::copy(text.begin() + from, text.begin() + to, text.begin() + write);
        write += to - from;
    };
    while (read <= text.size() && Find(text, read)) {
        const size_t s = groupStart(0), e = groupEnd(0);
        // With richTags, "a <b>c</b>" keeps "a", skips the space and "<b>", keeps "c" and skips
        // "</b>", which leaves "ac".
        keep(read, s);
        read = e;
        // An empty match would be found again at the same place forever, so one unit is kept and
        // stepped over. At the end of the text this sets read past the size, which ends the loop.
        if (e == s) {
            if (s < text.size()) keep(s, s + 1);
            read = s + 1;
        }
    }
    if (read < text.size()) keep(read, text.size());
    // The text is cut only now, because shortening it earlier would shift the offsets the search
    // works with.
    text.resize(write);
}

// FindMark depends on the group layout of markup: attributes come before the content, and the
// content group includes its '>' and '<'. Content is matched lazily, up to the first fitting
// closing tag. An image must have a name and may hold at most one character, while colour and href
// are optional. If an attribute is repeated, its group keeps the last one.
MarkupPatterns::MarkupPatterns()
    : markup(uR"((<u[\s]*(color=#[A-Za-z0-9]+)*[\s]*(>[\s\S]*?<)/u>|<url[\s]*(color=#[A-Za-z0-9]+)*[\s]*(href="[^>]*")*[\s]*(>[\s\S]*?<)/url>|<img[\s]*(name="[^>]*")+[\s]*(>[\s\S]?<)/img>))",
             "markup"),
      richTags(uR"((<color=[A-Za-z0-9]+>|<color=#[A-Za-z0-9]+>|</color>|<size=[0-9]+>|</size>|<i>|</i>|<b>|</b>|[ \n\r\t]+))",
               "rich-tag"),
      segment(uR"((<u[\s\S]*(>[\s\S]*?<)/u>|<url[\s\S]*(>[\s\S]*?<)/url>|<img[\s\S]*(>[\s\S]*?<)/img>|<color=[\s\S]*(>[\s\S]*?<)/color>|<size=[0-9]*(>[\s\S]*?<)/size>|<b(>[\s\S]*?<)/b>|<i(>[\s\S]*?<)/i>))",
              "typewriter segment") {}

// Callers in one world share these patterns and so their last match; groups must be read before
// anyone searches again.
MarkupPatterns& MarkupPatterns::instance() { return kelp::World::current().get<MarkupPatterns>(); }

} // namespace Framework
