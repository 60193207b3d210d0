/*
 * Builds the mesh of an input field's caret or selection from the layout the label's generator
 * last made. Positions are worked out in pixels and scaled to local units only as a quad is added.
 * The result is nothing, one selection box or one caret bar.
 */
#include "engine/ui/controls/InputCaret.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

namespace kelp {
namespace {

// Pen x of the caret before character `index` of the laid-out text, in the text's pixels.
float caretX(const std::vector<UICharInfo>& chars, int index, float emptyX) {
    // With two characters at x 0 and 10, each 10 wide, index 1 gives 10, and index 2, past the
    // last one, gives its right edge, 20.
    if (chars.empty()) return emptyX;
    if (index < static_cast<int>(chars.size())) return chars[static_cast<size_t>(index)].cursorPos.x;
    return chars.back().cursorPos.x + chars.back().charWidth;
}

} // namespace

void InputCaret::OnPopulateMesh(VertexBuffer& vh) {
    // Cleared before any return, so a field that lost focus leaves an empty mesh.
    vh.Clear();
    Text* text = m_field ? m_field->textComponent() : nullptr;
    if (!text || !m_field->isFocused() || !text->rectTransform()) return;
    const TextGenerator& layout = text->cachedTextGenerator();
    const float unit = 1.f / text->pixelsPerUnit();
    const Rect area = text->rectTransform()->rect();
    // Local units to pixels: -50 at 2 pixels per unit becomes -100.
    const float emptyX = area.x / unit;
    const auto& chars = layout.characters();
    // One line: the field is single-line.
    const float top = layout.lines().empty() ? (area.y + area.height) / unit : layout.lines()[0].topY;
    const float height = layout.lines().empty() ? static_cast<float>(text->fontSize()) : static_cast<float>(layout.lines()[0].height);
    const int caret = m_field->caretPosition(), anchor = m_field->selectionAnchorPosition();
    if (caret != anchor) {
        float a = caretX(chars, std::min(caret, anchor), emptyX), b = caretX(chars, std::max(caret, anchor), emptyX);
        vh.AddRectQuad(Rect{a * unit, (top - height) * unit, (b - a) * unit, height * unit}, {0, 0, 1, 1},
                       Color32::from(selectionColor));
        return;
    }
    if (std::fmod(Time::unscaledTime(), 1.0) >= 0.5) return;  // the off half of the blink
    float x = caretX(chars, caret, emptyX);
    vh.AddRectQuad(Rect{x * unit, (top - height) * unit, caretWidth * unit, height * unit}, {0, 0, 1, 1},
                   Color32::from(text->color()));
}

} // namespace kelp
