/*
 * Cuts marked-up text into pooled segments and rebuilds a prefix of it with its tags closed. Find
 * fills the list and the plain text, whose length is the range of `revealed` for Compose. The pool
 * owns the segments, so lists hold plain pointers and give them back through GetToPool, never
 * deleting them.
 */
#include "widgets/Typewriter.h"

#include <memory>

#include "engine/core/World.h"
#include "widgets/Pattern.h"

namespace Framework {

namespace {

struct TypewriterPool {
    std::vector<std::unique_ptr<Typewriter>> owned;
    std::vector<Typewriter*> spare;
    TypewriterPool() { spare.reserve(32); }
};

TypewriterPool& pool() { return kelp::World::current().get<TypewriterPool>(); }

constexpr std::u16string_view kSlot = u"{0}";

} // namespace

Typewriter* Typewriter::GetFromPool() {
    TypewriterPool& p = pool();
    if (p.spare.empty()) {
        p.owned.push_back(std::make_unique<Typewriter>());
        return p.owned.back().get();
    }
    Typewriter* t = p.spare.back();
    p.spare.pop_back();
    return t;
}

// Strings are cleared rather than freed, so a reused segment can keep its capacity; the list is
// emptied because its pointers may now be handed out again.
void Typewriter::GetToPool(TypewriterList& data) {
    TypewriterPool& p = pool();
    for (Typewriter* t : data) {
        t->m_format.clear();
        t->m_content.clear();
        t->m_startIndex = t->m_endIndex = 0;
        p.spare.push_back(t);
    }
    data.clear();
}

// `value` must not view `plain`, which is cleared before `value` is read.
void Typewriter::Find(std::u16string_view value, TypewriterList& data, std::u16string& plain) {
    GetToPool(data);
    plain.clear();
    auto append = [&](std::u16string_view content, std::u16string_view head, std::u16string_view tail) {
        Typewriter* t = GetFromPool();
        t->m_content.assign(content);
        t->m_format.assign(head);
        t->m_format.append(kSlot);
        t->m_format.append(tail);
        t->m_startIndex = static_cast<int>(plain.size());
        plain.append(content);
        t->m_endIndex = static_cast<int>(plain.size());
        data.push_back(t);
    };
    Pattern& re = MarkupPatterns::instance().segment;
    size_t scan = 0;
    while (scan < value.size() && re.Find(value, scan)) {
        const size_t at = re.groupStart(0), end = re.groupEnd(0);
        if (at > scan) append(value.substr(scan, at - scan), {}, {});
        // The one content group of the alternative that matched: ">...<".
        for (int g = 2; g <= re.groupCount(); ++g) {
            if (!re.groupMatched(g)) continue;
            const size_t cs = re.groupStart(g), ce = re.groupEnd(g);
            // The group includes the ">" and "<" around the content, which belong to the frame.
            // For "ab<b>cd</b>" matched at 2 with the group ">cd<" at 4 to 8, the content is "cd",
            // the head "<b>" and the tail "</b>"; the segment spans 2 to 4 of the plain text
            // "abcd".
            append(value.substr(cs + 1, ce - cs - 2), value.substr(at, cs + 1 - at), value.substr(ce - 1, end - (ce - 1)));
            break;
        }
        scan = end;
    }
    if (scan < value.size()) append(value.substr(scan), {}, {});
}

void Typewriter::appendFramed(std::u16string& out, size_t count) const {
    const size_t slot = m_format.find(kSlot);
    out.append(m_format, 0, slot);
    out.append(m_content, 0, count);
    out.append(m_format, slot + kSlot.size());
}

void Typewriter::Compose(const TypewriterList& data, int revealed, std::u16string& out) {
    out.clear();
    for (const Typewriter* t : data) {
        // A segment ending exactly at `revealed` takes the other branch: it is shown whole and the
        // loop stops, so no empty tags of the next one appear. With segments 0 to 2 and 2 to 4, 3
        // gives the first whole and one character of the second.
        if (t->m_endIndex < revealed) {
            t->appendFramed(out, t->m_content.size());
        } else {
            t->appendFramed(out, static_cast<size_t>(std::max(0, revealed - t->m_startIndex)));
            break;
        }
    }
}

} // namespace Framework
