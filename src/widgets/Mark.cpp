/*
 * Turns markup into plain text plus a list of marks, and keeps used marks for the next parse.
 * FindMark searches with the world's shared markup pattern, takes one mark per element from the
 * pool, shortens the string in place and searches on behind the edit, so ranges already stored
 * stay correct. The pool owns the marks for good; lists only borrow the pointers and hand them
 * back through GetToPool.
 */
#include "widgets/Mark.h"

#include <cstdio>

#include "engine/core/Utf16.h"
#include "engine/core/World.h"
#include "widgets/Pattern.h"

namespace Framework {

namespace {

// The world's spare marks (it owns every mark made) and the scratch list of FindMark without one.
struct MarkPool {
    // Held by unique_ptr so that a Mark* stays valid when this vector grows.
    std::vector<std::unique_ptr<Mark>> owned;
    std::vector<Mark*> spare;
    MarkList scratch;
    uint64_t made = 0;
    MarkPool() { spare.reserve(32); }
};

MarkPool& pool() { return kelp::World::current().get<MarkPool>(); }

bool startsWith(std::u16string_view s, std::u16string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

void assign(std::optional<std::string>& out, std::u16string_view value) {
    if (!out) out.emplace();
    kelp::Utf16::ToUtf8(value, *out);
}

constexpr char16_t kPlaceholder = u'\u2167';

// "<size=N>" U+2167 "</size>" into `out`; its length.
size_t sizedPlaceholder(int size, char16_t* out) {
    size_t n = 0;
    for (char16_t c : std::u16string_view(u"<size=")) out[n++] = c;
    char digits[12];
    const int count = std::snprintf(digits, sizeof digits, "%d", size);
    for (int i = 0; i < count; ++i) out[n++] = static_cast<char16_t>(digits[i]);
    out[n++] = u'>';
    out[n++] = kPlaceholder;
    for (char16_t c : std::u16string_view(u"</size>")) out[n++] = c;
    return n;
}

} // namespace

uint64_t Mark::madeCount() { return pool().made; }

Mark* Mark::GetFromPool() {
    MarkPool& p = pool();
    Mark* m;
    if (p.spare.empty()) {
        p.owned.push_back(std::make_unique<Mark>());
        ++p.made;
        m = p.owned.back().get();
    } else {
        m = p.spare.back();
        p.spare.pop_back();
    }
    // A fresh mark carries nothing of its previous use.
    m->markType = MarkType::U;
    m->colorString.reset();
    m->href.reset();
    m->imgName.reset();
    m->imgSize = 0;
    m->imgIndex = 0;
    m->imgPlayTime = 0;
    m->img = nullptr;
    m->m_startIndex = m->m_endIndex = 0;
    m->m_color = kelp::Color::white();
    // clear keeps the vector's storage, so a reused mark can take new boxes without allocating
    // again.
    m->m_bounds.clear();
    return m;
}

void Mark::GetToPool(MarkList* data) {
    if (!data) return;
    MarkPool& p = pool();
    for (Mark* m : *data) p.spare.push_back(m);
    // The list must end up empty: a mark returned twice would sit in spare twice and be handed to
    // two users.
    data->clear();
}

void Mark::SetMarkType(std::u16string_view value) {
    // "<url" has to be tested before "<u", which is also a prefix of it.
    if (startsWith(value, u"<url")) markType = MarkType::Url;
    else if (startsWith(value, u"<u")) markType = MarkType::U;
    else if (startsWith(value, u"<img")) markType = MarkType::Img;
}

std::u16string& Mark::FindMark(std::u16string& value, MarkList* data, int fontSize, int imgSize) {
    MarkList& list = data ? *data : pool().scratch;
    // Marks from an earlier parse into this list are recycled here, so pointers kept from that
    // parse must no longer be used.
    GetToPool(&list);
    Pattern& re = MarkupPatterns::instance().markup;
    size_t from = 0;
    while (re.Find(value, from)) {
        const size_t at = re.groupStart(0), matchEnd = re.groupEnd(0);
        Mark* mark = GetFromPool();
        list.push_back(mark);
        mark->SetMarkType(std::u16string_view(value).substr(at, matchEnd - at));
        mark->imgSize = 0;
        for (int g = 1; g <= re.groupCount(); ++g) {
            if (!re.groupMatched(g)) continue;
            // This view points into value and is invalid once value is edited. That works because
            // each alternative of the pattern has its attributes before its content, and the loop
            // breaks right after the content is handled. Group 1, the whole element, starts with
            // '<' and fits none of the branches.
            const std::u16string_view group = std::u16string_view(value).substr(re.groupStart(g), re.groupEnd(g) - re.groupStart(g));
            if (startsWith(group, u"color=#")) {
                // Drops "color=" but keeps the '#': "color=#ff0000" is stored as "#ff0000".
                assign(mark->colorString, group.substr(6));
            } else if (startsWith(group, u"href=")) {
                // Skips the six units of href=" and drops the closing quote: href="abc" has 10
                // units, so 3 are taken from position 6.
                assign(mark->href, group.substr(6, group.size() - 7));
            } else if (startsWith(group, u"name=")) {
                assign(mark->imgName, group.substr(6, group.size() - 7));
            } else if (group.size() >= 2 && group.front() == u'>' && group.back() == u'<') {
                mark->m_startIndex = static_cast<int>(at);
                if (mark->markType == MarkType::Img) {
                    // An image covers one index, even when its placeholder is written inside a
                    // size tag.
                    mark->m_endIndex = mark->m_startIndex + 1;
                    if (imgSize > 0) {
                        mark->imgSize = imgSize;
                        // Large enough: 6 units of opening, at most 10 digits, '>', the
                        // placeholder and 7 units of closing make 25.
                        char16_t buf[40];
                        const size_t n = sizedPlaceholder(imgSize, buf);
                        value.replace(at, matchEnd - at, buf, n);
                    } else {
                        mark->imgSize = fontSize;
                        value.replace(at, matchEnd - at, 1, kPlaceholder);
                    }
                } else {
                    // The content without its '>' and '<' takes the element's place.
                    const size_t contentStart = re.groupStart(g) + 1, contentLength = group.size() - 2;
                    mark->m_endIndex = mark->m_startIndex + static_cast<int>(contentLength);
                    // The tail goes first, so contentStart is still right for the second erase.
                    // For "a<u>bc</u>", at is 1 and contentStart is 4: erasing 6 to 10 and then 1
                    // to 4 leaves "abc" with the range 1 to 3.
                    value.erase(contentStart + contentLength, matchEnd - (contentStart + contentLength));
                    value.erase(at, contentStart - at);
                }
                break;
            }
        }
        // Searching resumes behind the content, so markup nested inside an element is left in the
        // text as it stands.
        from = static_cast<size_t>(mark->m_endIndex);
    }
    if (!data) GetToPool(&list);
    return value;
}

} // namespace Framework
