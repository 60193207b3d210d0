/*
 * Strips mark markup from the text, finds where the marked glyphs end up and passes their boxes to
 * a child overlay. Text from Show and from the typewriter goes through setText to apply, which
 * fills m_markList and gives the stripped text to the base class. Once glyphs exist,
 * OnPopulateMesh maps mark indices to quads and measures the boxes, and LateUpdate hands them to
 * the TextMark child. That overlay works on a pointer to m_markList, so it is told to let go
 * before marks are replaced or the element is destroyed.
 */
#include "widgets/TextEx.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/core/Utf16.h"
#include "engine/core/World.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "shell/Lua.h"
#include "ui/UIEffectIns.h"
#include "widgets/GraphicLook.h"
#include "widgets/MarkImg.h"
#include "widgets/Pattern.h"
#include "widgets/TextMark.h"

namespace Framework {

namespace {

constexpr const char* kTypewriterTask = "StartTypewriter";
constexpr int kNoQuad = -1;  // the character has no glyph of its own
constexpr int kCutOff = -2;  // the character lies past the last generated glyph

// The world's spare format records (it owns every record made).
struct FormatDataPool {
    // Held by pointer, so records already handed out keep their address when the vector grows.
    std::vector<std::unique_ptr<TextEx::FormatData>> owned;
    std::vector<TextEx::FormatData*> spare;
    uint64_t made = 0;
    FormatDataPool() { spare.reserve(256); }

    TextEx::FormatData* take() {
        if (spare.empty()) {
            owned.push_back(std::make_unique<TextEx::FormatData>());
            ++made;
            return owned.back().get();
        }
        TextEx::FormatData* f = spare.back();
        spare.pop_back();
        return f;
    }
};

FormatDataPool& formatPool() { return kelp::World::current().get<FormatDataPool>(); }

// The seconds a float setting names, as the decimal it was written in (0.2f waits 0.2 s, not 0.2000000030).
double seconds(float value) {
    char buf[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // which fits well within the buffer; parsing that text as a double drops the float's rounding
    // error.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    double out = value;
    std::from_chars(buf, end, out);
    return out;
}

// The line whose top is not below the middle of the segment, scanning from the bottom; else the first.
const kelp::UILineInfo& GetLineInfo(const std::vector<kelp::UILineInfo>& lines, kelp::Vector3 start, kelp::Vector3 end) {
    // y grows upwards: with line tops at 0, -20 and -40, a segment from -22 to -36 has its middle
    // at -29 and belongs to the second line. `lines` must not be empty, because the fallback takes
    // its front.
    const float m = (start.y + end.y) / 2;
    for (size_t i = lines.size(); i-- > 0;)
        if (lines[i].topY >= m) return lines[i];
    return lines.front();
}

bool IsSameLine(const std::vector<kelp::UILineInfo>& lines, kelp::Vector3 startLT, kelp::Vector3 startRB,
                kelp::Vector3 endLT, kelp::Vector3 endRB) {
    // The start's middle picks the line and the end's middle has to fall within the same one; a
    // start that lies in no line counts as a different line.
    const float s = (startLT.y + startRB.y) / 2, e = (endLT.y + endRB.y) / 2;
    for (size_t i = lines.size(); i-- > 0;) {
        const float top = lines[i].topY, bottom = top - static_cast<float>(lines[i].height);
        if (s >= bottom && s <= top) return e >= bottom && e <= top;
    }
    return false;
}

void AddBoundsToMark(Mark& mark, const std::vector<kelp::UILineInfo>& lines, const kelp::UIVertex& startLT,
                     const kelp::UIVertex& endRB) {
    const kelp::UILineInfo& line = GetLineInfo(lines, startLT.position, endRB.position);
    const float h = static_cast<float>(line.height);
    // The box takes its width from the glyphs but its height from the line: from x 10 to 58 on a
    // line with top -20 and height 18 it is {10, -38, 48, 18}.
    mark.bounds().push_back({startLT.position.x, line.topY - h, endRB.position.x - startLT.position.x, h});
    mark.setColor(startLT.color.toColor());
}

// Quads of one unit or less in width or height (spaces) are dropped by the optional filter.
bool InvalidVertexQuad(const kelp::UIVertex* q) {
    // True means the quad is kept, whatever the name suggests. Corners 0 and 1 span the width, 0
    // and 3 the height.
    return std::fabs(q[0].position.x - q[1].position.x) > 1 && std::fabs(q[0].position.y - q[3].position.y) > 1;
}

} // namespace

TextEx::TextEx() = default;
TextEx::~TextEx() = default;

void TextEx::ReplaceLineBreaks(std::string& text) {
    for (size_t at = text.find("/n"); at != std::string::npos; at = text.find("/n", at + 1)) text.replace(at, 2, 1, '\n');
}

uint64_t TextEx::formatDataMadeCount() { return formatPool().made; }

void TextEx::onDestroyed() {
    StopTypewriter();
    if (kelp::isAlive(m_overlay)) m_overlay->SetMarkInfo(nullptr, nullptr, false);
    m_overlay.reset();
    Mark::GetToPool(&m_markList);
    Typewriter::GetToPool(m_typewriterList);
    clearFormatData();
    kelp::Text::onDestroyed();
}

void TextEx::setText(std::string value) {
    // Converted before the comparison, because m_source holds the converted text.
    ReplaceLineBreaks(value);
    // The same text again changes nothing: the marks keep their boxes and images their frames.
    if (m_applied && value == m_source) return;
    m_source = std::move(value);
    apply();
}

void TextEx::apply() {
    m_applied = true;
    if (!m_useEx) {
        kelp::Text::setText(m_source);
        return;
    }
    const bool hadMarks = !m_markList.empty();
    // The marks go back to the pool: the overlay lets go of them until the next population.
    if (hadMarks && kelp::isAlive(m_overlay)) m_overlay->ForgetImages();
    kelp::Utf16::FromUtf8(m_source, m_displayed);
    // Rich text takes two passes. The first, on a copy without rich tags, collects the marks, so
    // their indices do not count tags; the second collects nothing and only strips the markup from
    // the text that is shown, which keeps its tags. mapMarkIndices later bridges the two ways of
    // counting.
    if (supportRichText()) {
        m_marked = m_displayed;
        MarkupPatterns::instance().richTags.RemoveAll(m_marked);
        Mark::FindMark(m_marked, &m_markList, fontSize(), 0);
        Mark::FindMark(m_displayed, nullptr, fontSize(), m_imgSize);
    } else {
        Mark::FindMark(m_displayed, &m_markList, fontSize(), 0);
        m_marked.clear();
    }
    kelp::Utf16::ToUtf8(m_displayed, m_utf8);
    // New marks need their boxes measured even when the displayed text stays the same.
    if (hadMarks || !m_markList.empty()) SetVerticesDirty();
    kelp::Text::setText(m_utf8);
}

void TextEx::setUseEx(bool on) {
    if (on == m_useEx) return;
    m_useEx = on;
    SetVerticesDirty();
    apply();
}

void TextEx::setImgSize(int size) {
    if (size == m_imgSize) return;
    m_imgSize = size;
    // The present text is not parsed again here; clearing the flag lets the next setText through
    // even if it brings the same string.
    m_applied = false;
}

void TextEx::setVertOptimize(bool on) {
    if (on == m_vertOptimize) return;
    m_vertOptimize = on;
    SetVerticesDirty();
}

MarkImg* TextEx::markImg() const { return kelp::isAlive(m_markImg) ? m_markImg.get() : nullptr; }

void TextEx::setMarkImg(kelp::Ref<MarkImg> table) {
    m_markImg = std::move(table);
    if (kelp::isAlive(m_overlay)) m_overlay->Init(m_markImg);
    SetVerticesDirty();
}

void TextEx::Awake() {
    kelp::Text::Awake();
    // Markup stored with a template is parsed once the element's fields are all in place.
    if (m_languageId != 0 && Lua::hasInstance()) Show(std::nullopt);
    else if (m_useEx) apply();
    if (m_grayColor) SetGray(true, 1);
}

// --- language text ---

void TextEx::Show(std::optional<std::string> txt) {
    // With a language id set, the composed text below replaces this one, so `txt` lasts only for
    // elements without an id or while there is no Lua instance.
    if (txt) setText(std::move(*txt));
    if (m_languageId == 0 || !Lua::hasInstance()) return;
    Lua& host = *Lua::instance();
    const std::string format = host.GetLanguage(m_languageId).value_or("");
    std::vector<FormatValue> args;
    args.reserve(m_formatData.size());
    for (const FormatData* f : m_formatData)
        args.push_back(f->data ? *f->data : FormatValue(host.GetLanguage(f->languageId).value_or("")));
    setText(CompositeFormat::Format(format, args));
}

void TextEx::clearFormatData() {
    FormatDataPool& pool = formatPool();
    for (FormatData* f : m_formatData) {
        // The pool owns the record and only gets its pointer back; m_formatData has to be cleared
        // afterwards, or two elements could end up using one record.
        f->SetLanguageId(0);
        pool.spare.push_back(f);
    }
    m_formatData.clear();
}

TextEx& TextEx::SetLanguageId(int languageId) {
    m_languageId = languageId;
    // Arguments added so far are dropped, so this call goes before the AddFormat ones. The text
    // itself changes only when Show runs.
    clearFormatData();
    return *this;
}

TextEx& TextEx::AddFormatLangId(const std::vector<int>& ids) {
    FormatDataPool& pool = formatPool();
    for (int id : ids) {
        FormatData* f = pool.take();
        f->SetLanguageId(id);
        m_formatData.push_back(f);
    }
    return *this;
}

TextEx& TextEx::AddFormatContent(const std::vector<FormatValue>& values) {
    FormatDataPool& pool = formatPool();
    for (const FormatValue& v : values) {
        // An empty value takes up no argument, so those after it move up: a, empty, b gives b as
        // the second argument, not the third.
        if (std::holds_alternative<std::monostate>(v)) continue;
        FormatData* f = pool.take();
        f->SetData(v);
        m_formatData.push_back(f);
    }
    return *this;
}

// --- colours ---

void TextEx::SetGray(bool enable, float power) { UIEffectIns::SetGray(this, enable, power); }

void TextEx::SetColorHtml(std::string_view color) { GraphicLook::SetColorHtml(*this, color); }

void TextEx::SetGradient(bool enabled, kelp::Color color1, kelp::Color color2) {
    GraphicLook::SetGradient(quarl(), enabled, color1, color2);
}

void TextEx::SetGradientHtml(bool enabled, std::string_view color1, std::string_view color2) {
    GraphicLook::SetGradientHtml(quarl(), enabled, color1, color2);
}

void TextEx::SetTextDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

// --- typewriter ---

void TextEx::setTypewriterText(std::string value) {
    // Runs share m_composed, m_typewriterList and m_plain, so the old one has to end before a new
    // one fills them.
    StopTypewriter();
    StartTask(StartTypewriter(std::move(value)), kTypewriterTask);
}

void TextEx::StopTypewriter() { StopTask(kTypewriterTask); }

bool TextEx::typewriterRunning() const { return IsTaskRunning(kTypewriterTask); }

kelp::Task TextEx::StartTypewriter(std::string value) {
    ReplaceLineBreaks(value);
    kelp::Utf16::FromUtf8(value, m_composed);
    Typewriter::Find(m_composed, m_typewriterList, m_plain);
    const int total = static_cast<int>(m_plain.size());
    int revealed = 0;
    m_composed.clear();
    std::string shown;
    setText(shown);
    for (;;) {
        // Tested before the wait, so an empty text completes at once and reports no change.
        if (revealed >= total) {
            m_onTypeWriterComplete.Invoke(shown);
            co_return;
        }
        co_await kelp::WaitSeconds{seconds(m_writeIntervalTime)};
        ++revealed;
        // A character outside the BMP is revealed whole.
        if (revealed < total && m_plain[revealed - 1] >= 0xD800 && m_plain[revealed - 1] < 0xDC00 &&
            m_plain[revealed] >= 0xDC00 && m_plain[revealed] < 0xE000)
            ++revealed;
        Typewriter::Compose(m_typewriterList, revealed, m_composed);
        kelp::Utf16::ToUtf8(m_composed, shown);
        setText(shown);
        // Progress counts UTF-16 units: "a", a surrogate pair and "b" make a total of 4 and report
        // 0.25, 0.75 and 1.
        m_onTypeWriterChange.Invoke(static_cast<float>(revealed) / static_cast<float>(total), shown);
        if (!m_composed.empty() && m_composed.back() == u'\n') co_await kelp::WaitSeconds{seconds(m_writeLineIntervalTime)};
    }
}

// --- mesh and mark geometry ---

void TextEx::mapMarkIndices() {
    const auto& chars = cachedTextGenerator().characters();
    // UTF-8 byte offset of every displayed unit (both units of a pair: the pair's).
    m_byteOf.resize(m_displayed.size() + 1);
    // The generator names characters by byte offset, while marks count UTF-16 units. For "a", a
    // two-byte letter and a surrogate pair the table reads 0, 1, 3, 3 and ends with 7.
    int bytes = 0;
    for (size_t i = 0; i < m_displayed.size(); ++i) {
        const char16_t u = m_displayed[i];
        m_byteOf[i] = bytes;
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < m_displayed.size() && m_displayed[i + 1] >= 0xDC00 && m_displayed[i + 1] < 0xE000) {
            m_byteOf[++i] = bytes;
            bytes += 4;
        } else {
            bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        }
    }
    m_byteOf[m_displayed.size()] = bytes;

    m_quadOf.clear();
    size_t c = 0;
    // `c` only moves forward, so units have to be added in rising order. If the next glyph starts
    // beyond the unit's byte, the unit has no glyph of its own; if no glyph is left, the text was
    // cut before it.
    auto add = [&](size_t unit) {
        const int byte = m_byteOf[unit];
        while (c < chars.size() && chars[c].sourceIndex < byte) ++c;
        if (c == chars.size()) m_quadOf.push_back(kCutOff);
        else m_quadOf.push_back(chars[c].sourceIndex == byte ? static_cast<int>(c) : kNoQuad);
    };
    if (!supportRichText()) {
        for (size_t u = 0; u < m_displayed.size(); ++u) add(u);
        return;
    }
    // With rich text the marks index the displayed text without its rich tags and white space.
    Pattern& tags = MarkupPatterns::instance().richTags;
    size_t from = 0;
    // Units between two matches get the next mark indices and matched ones get none: in
    // "<b>ab</b>c" the letters become 0, 1 and 2.
    while (from < m_displayed.size() && tags.Find(m_displayed, from)) {
        for (size_t u = from; u < tags.groupStart(0); ++u) add(u);
        from = tags.groupEnd(0);
    }
    for (size_t u = from; u < m_displayed.size(); ++u) add(u);
}

int TextEx::quadOf(int markIndex) const {
    if (markIndex < 0) return kNoQuad;
    return static_cast<size_t>(markIndex) < m_quadOf.size() ? m_quadOf[static_cast<size_t>(markIndex)] : kCutOff;
}

void TextEx::measureMarks(kelp::VertexBuffer& vh) {
    const auto& verts = vh.vertices();
    const int quads = static_cast<int>(verts.size() / 4);
    auto glyph = [&](int q, int corner) -> const kelp::UIVertex& { return verts[static_cast<size_t>(4 * q + corner)]; };
    // Once a mark starts past the last glyph, the ones after it are taken to do so too and keep
    // empty bounds. Starting as cut when there are no lines also keeps GetLineInfo from seeing an
    // empty list.
    bool cut = m_lines.empty();
    for (Mark* mark : m_markList) {
        mark->bounds().clear();
        if (cut || quadOf(mark->startIndex()) == kCutOff) {
            cut = true;
            continue;
        }
        int first = -1, last = -1;
        for (int i = mark->startIndex(); i < mark->endIndex(); ++i) {
            const int q = quadOf(i);
            // Characters without a quad are passed over and do not split the box; a cut-off one
            // ends the mark, and what was found so far still gets its box.
            if (q == kNoQuad || q >= quads) continue;
            if (q == kCutOff) break;
            if (first < 0) {
                first = q;
            } else if (!IsSameLine(m_lines, glyph(first, 0).position, glyph(first, 2).position, glyph(q, 0).position,
                                   glyph(q, 2).position)) {
                // The glyph lies on another line, so the box closes at the previous glyph and a
                // new one starts here: a link wrapped over two lines gets two boxes.
                AddBoundsToMark(*mark, m_lines, glyph(first, 0), glyph(last, 2));
                first = q;
            }
            last = q;
        }
        if (first >= 0) AddBoundsToMark(*mark, m_lines, glyph(first, 0), glyph(last, 2));
        // Hiding comes after the boxes, because AddBoundsToMark takes the mark's colour, alpha
        // included, from these same vertices.
        if (mark->markType != MarkType::Img) continue;
        // The placeholder keeps its place but the overlay draws the image.
        for (int i = mark->startIndex(); i < mark->endIndex(); ++i) {
            const int q = quadOf(i);
            if (q < 0 || q >= quads) continue;
            for (int k = 0; k < 4; ++k) vh.vertices()[static_cast<size_t>(4 * q + k)].color.a = 0;
        }
    }
}

void TextEx::dropDegenerateQuads(kelp::VertexBuffer& vh) {
    vh.GetUIVertexStream(m_stream);
    vh.Clear();
    kelp::UIVertex quad[4];
    // The stream holds two triangles, six vertices, per quad; corners 0, 1 and 2 come first and
    // the fourth corner is at offset 4, the others being repeats.
    for (size_t i = 0; i + 5 < m_stream.size(); i += 6) {
        quad[0] = m_stream[i];
        quad[1] = m_stream[i + 1];
        quad[2] = m_stream[i + 2];
        quad[3] = m_stream[i + 4];
        if (InvalidVertexQuad(quad)) vh.AddUIVertexQuad(quad);
    }
}

void TextEx::OnPopulateMesh(kelp::VertexBuffer& vh) {
    kelp::Text::OnPopulateMesh(vh);
    m_updateMark = true;
    if (!m_useEx || !rectTransform()) {
        // Marks parsed before the markup was switched off are given back here; m_updateMark is
        // already set, so LateUpdate then hides the overlay.
        Mark::GetToPool(&m_markList);
        return;
    }
    m_cacheText = text();
    // The generator measures in pixels and the mesh in units, so the copied lines are scaled: at 2
    // pixels per unit a top of -40 becomes -20, and a height of 37 becomes 18.5, rounded up to 19.
    const float unit = 1.f / pixelsPerUnit();
    m_lines = cachedTextGenerator().lines();
    for (auto& line : m_lines) {
        line.topY *= unit;
        line.height = static_cast<int>(std::ceil(static_cast<float>(line.height) * unit));
    }
    mapMarkIndices();
    measureMarks(vh);
    // Has to come last: m_quadOf numbers the quads as they were generated, and dropping some would
    // shift the rest.
    if (m_vertOptimize) dropDegenerateQuads(vh);
}

void TextEx::LateUpdate() {
    if (!m_updateMark) return;
    m_updateMark = false;
    OnPopulateMark();
}

void TextEx::OnPopulateMark() {
    kelp::Transform* own = transform();
    kelp::Transform* child = nullptr;
    for (int i = 0; i < own->childCount() && !child; ++i)
        if (own->GetChild(i)->name() == "TextMark" && dynamic_cast<kelp::RectTransform*>(own->GetChild(i))) child = own->GetChild(i);
    if (m_markList.empty()) {
        // The child is hidden, not destroyed, and is found again by its name when marks return.
        if (child) child->quarl()->SetActive(false);
        return;
    }
    if (!child) {
        auto q = kelp::Quarl::CreateUI("TextMark", own);
        q->setLayer(quarl()->layer());  // drawn by the cameras that draw the text
        auto* rt = q->rectTransform();
        rt->setLocalPosition({0, 0, 0});
        rt->setLocalScale({1, 1, 1});
        // The same pivot and a full stretch without offsets give the child the text's own
        // coordinate space, so the measured boxes can be used there unchanged.
        rt->setPivot(rectTransform()->pivot());
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setAnchoredPosition({0, 0});
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
        child = rt;
    }
    child->quarl()->SetActive(true);
    auto* overlay = child->quarl()->GetComponent<TextMark>();
    if (!overlay) {
        overlay = child->quarl()->AddComponent<TextMark>();
        // Needed only for a new overlay; a later change of the image table reaches it through
        // setMarkImg.
        overlay->Init(m_markImg);
    }
    overlay->SetMarkInfo(&m_markList, &m_onHrefClick, raycastTarget());
    m_overlay = overlay;
}

} // namespace Framework
