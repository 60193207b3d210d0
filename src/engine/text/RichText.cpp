/*
 * Walks the text once, switching state at each tag and stamping the current colour, size and style
 * on each decoded character. Colours and sizes are stacks, so closing a tag brings back the
 * enclosing value; bold and italic are nesting counts.
 */
#include "engine/text/RichText.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/text/HtmlColor.h"

namespace kelp {
namespace {

// Distance from '<' to '>', so the inside has at most 47 characters. A stray '<' far from any '>'
// stays text.
constexpr size_t kMaxTagLength = 48;

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
    TagKind kind;
    bool closing;
    int size = 0;
    Color32 color;
};

// At most four digits, so the value cannot exceed 9999 or overflow. Signs, spaces and units are
// refused.
bool parseSize(std::string_view v, int& out) {
    if (v.empty() || v.size() > 4) return false;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

// Parses the inside of "<...>"; false when it is not a tag of ours.
bool parseTag(std::string_view body, Tag& tag) {
    tag.closing = !body.empty() && body[0] == '/';
    if (tag.closing) body.remove_prefix(1);
    if (body == "b") return tag.kind = TagKind::Bold, true;
    if (body == "i") return tag.kind = TagKind::Italic, true;
    if (tag.closing) {
        if (body == "size") return tag.kind = TagKind::Size, true;
        if (body == "color") return tag.kind = TagKind::Color, true;
        return false;
    }
    // Matches the prefix and takes the rest as the value, dropping double quotes only when they
    // stand at both ends.
    auto value = [&](std::string_view prefix, std::string_view& v) {
        if (!body.starts_with(prefix)) return false;
        v = body.substr(prefix.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return true;
    };
    std::string_view v;
    if (value("size=", v)) return tag.kind = TagKind::Size, parseSize(v, tag.size);
    if (value("color=", v)) return tag.kind = TagKind::Color, ParseHtmlColor(v, tag.color);
    return false;
}

} // namespace

void RichText::Parse(std::string_view text, bool rich, Color32 color, int size, FontStyle style,
                     std::vector<StyledChar>& out) {
    out.clear();
    std::vector<Color32> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    const int baseStyle = static_cast<int>(style);
    size_t pos = 0;
    while (pos < text.size()) {
        // When the tag is refused, only the '<' is output and scanning goes on after it, so in
        // "<<b>" the second '<' still opens a bold tag.
        if (rich && text[pos] == '<') {
            size_t end = text.find('>', pos + 1);
            Tag tag;
            if (end != std::string_view::npos && end - pos <= kMaxTagLength &&
                parseTag(text.substr(pos + 1, end - pos - 1), tag)) {
                switch (tag.kind) {
                // Held at zero, so a stray closing tag does not cancel a later opening one.
                case TagKind::Bold: bold = tag.closing ? std::max(bold - 1, 0) : bold + 1; break;
                case TagKind::Italic: italic = tag.closing ? std::max(italic - 1, 0) : italic + 1; break;
                case TagKind::Size:
                    if (!tag.closing) sizes.push_back(tag.size);
                    else if (!sizes.empty()) sizes.pop_back();
                    break;
                case TagKind::Color:
                    if (!tag.closing) {
                        Color32 c = tag.color;
                        // Rounded product with the base alpha, not with that of an enclosing
                        // colour tag: 128 and 128 give (16384 + 127) / 255 = 64.
                        c.a = static_cast<uint8_t>((c.a * color.a + 127) / 255);
                        colors.push_back(c);
                    } else if (!colors.empty()) {
                        colors.pop_back();
                    }
                    break;
                }
                pos = end + 1;
                continue;
            }
        }
        // Taken before decoding, which moves pos past the character.
        const int at = static_cast<int>(pos);
        const char32_t c = DecodeUtf8(text, pos);
        // The enum values work as bits, bold 1 and italic 2, so a bold base inside an italic tag
        // gives 3. Tags can add to the base style but not remove it.
        const int st = baseStyle | (bold ? 1 : 0) | (italic ? 2 : 0);
        out.push_back({c, colors.empty() ? color : colors.back(), sizes.empty() ? size : sizes.back(),
                       static_cast<FontStyle>(st), at});
    }
}

} // namespace kelp
