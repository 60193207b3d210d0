// Typewriter: one segment of a text the typewriter reveals: a run of plain text or one whole
// markup element, with its frame (the element's tags around the slot "{0}") and its content
// characters, placed in the plain text (content characters only, UTF-16 units). Segments are
// pooled per world; Find cuts a text into them and Compose shows a prefix of the plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Framework {

class Typewriter;
using TypewriterList = std::vector<Typewriter*>;

class Typewriter {
public:
    int startIndex() const noexcept { return m_startIndex; }
    int endIndex() const noexcept { return m_endIndex; }
    const std::u16string& format() const noexcept { return m_format; }
    const std::u16string& content() const noexcept { return m_content; }

    // Cuts `value` into segments in `data` (its previous segments go back to the pool first) and
    // writes the plain text into `plain`.
    static void Find(std::u16string_view value, TypewriterList& data, std::u16string& plain);
    // The segments with the first `revealed` plain characters, each in its frame, into `out`.
    static void Compose(const TypewriterList& data, int revealed, std::u16string& out);
    static Typewriter* GetFromPool();
    static void GetToPool(TypewriterList& data);

private:
    void appendFramed(std::u16string& out, size_t count) const;

    int m_startIndex = 0;
    int m_endIndex = 0;
    std::u16string m_format;
    std::u16string m_content;
};

} // namespace Framework
