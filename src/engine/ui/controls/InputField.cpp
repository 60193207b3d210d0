/*
 * Edits one line of text held as UTF-32 in m_chars, with m_text as its UTF-8 copy. Selecting,
 * clicking or submitting focuses the field; OnUpdateSelected then lets editKeys work on a copy of
 * the characters, and changed stores it, refreshes the label and raises the event. Caret and
 * anchor are character indexes from 0 to the length, with the selection between them.
 */
#include "engine/ui/controls/InputField.h"

#include <algorithm>

#include "engine/core/Utf8.h"
#include "engine/host/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/events/EventSystem.h"

namespace kelp {

void InputField::OnEnable() {
    Selectable::OnEnable();
    updateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    // The graphic may live on under the label, so its raw pointer to this field is cut; without a
    // field it draws nothing.
    if (isAlive(m_caretGraphic)) m_caretGraphic->setField(nullptr);
    m_caretGraphic = nullptr;
    Selectable::OnDisable();
}

InputCaret* InputField::caret() const { return isAlive(m_caretGraphic) ? m_caretGraphic.get() : nullptr; }

void InputField::showCaret(bool on) {
    Text* label = textComponent();
    // Made on first use; later calls find it through caret() and only switch it.
    if (on && !caret() && label && label->rectTransform()) {
        Ref<Quarl> q = Quarl::CreateUI("Caret", label->transform());
        q->setLayer(label->quarl()->layer());
        RectTransform* r = q->rectTransform();
        // Stretched to the label's edges with the same pivot, so both share local coordinates and
        // glyph positions need no offset.
        r->setAnchorMin({0, 0});
        r->setAnchorMax({1, 1});
        r->setSizeDelta({0, 0});
        r->setPivot(label->rectTransform()->pivot());
        r->setAnchoredPosition({0, 0});
        m_caretGraphic = Ref<InputCaret>(q->AddComponent<InputCaret>());
        m_caretGraphic->setRaycastTarget(false);
    }
    if (InputCaret* c = caret()) {
        c->setField(on ? this : nullptr);
        c->setEnabled(on);
        c->SetVerticesDirty();
    }
}

Text* InputField::textComponent() const { return isAlive(m_textComponent) ? m_textComponent.get() : nullptr; }

void InputField::setTextComponent(Text* t) {
    m_textComponent = t;
    // Typed tags must stay visible characters, or caret indexes would not match the layout.
    if (t) t->setSupportRichText(false);
    updateLabel();
}

Graphic* InputField::placeholder() const { return isAlive(m_placeholder) ? m_placeholder.get() : nullptr; }

void InputField::setPlaceholder(Graphic* g) {
    m_placeholder = g;
    updateLabel();
}

void InputField::setCaretPosition(int position) {
    // Collapses the selection. To select characters 2 to 5, set the caret to 5 first and the
    // anchor to 2 afterwards.
    m_caret = std::clamp(position, 0, static_cast<int>(m_chars.size()));
    m_anchor = m_caret;
}

void InputField::setSelectionAnchorPosition(int position) {
    m_anchor = std::clamp(position, 0, static_cast<int>(m_chars.size()));
}

std::string InputField::selectedText() const {
    int from = std::min(m_caret, m_anchor), to = std::max(m_caret, m_anchor);
    return EncodeUtf8(m_chars.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

void InputField::setCharacterLimit(int limit) {
    // Zero means no limit, and negative values become zero. The present text is then filtered
    // again: a limit of 3 cuts "abcde" to "abc" and raises the change event.
    m_characterLimit = limit < 0 ? 0 : limit;
    SetText(m_text, true);
}

void InputField::setContentType(ContentType type) {
    m_contentType = type;
    SetText(m_text, true);
    updateLabel();
}

void InputField::setAsteriskChar(char32_t c) {
    m_asterisk = c;
    updateLabel();
}

// Returns c if it may stand at pos in current, or 0 to drop it.
char32_t InputField::validate(const std::u32string& current, int pos, char32_t c) const {
    // Single line: no control characters.
    if (c < 0x20 || c == 0x7F) return 0;
    const bool negative = !current.empty() && current.front() == U'-';
    switch (m_contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return c;
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber:
            // Nothing may go before a leading minus: in "-5" a digit at position 0 is refused.
            if (c >= U'0' && c <= U'9') return negative && pos == 0 ? 0 : c;
            if (c == U'-') return pos == 0 && !negative ? c : 0;
            if (c == U'.' && m_contentType == ContentType::DecimalNumber)
                return current.find(U'.') == std::u32string::npos && !(negative && pos == 0) ? c : 0;
            return 0;
    }
    return 0;
}

// Each character is judged against those already accepted, so "1-2.5" becomes "125" in an
// IntegerNumber field.
void InputField::SetText(const std::string& text, bool notify) {
    std::u32string next;
    for (char32_t c : DecodeUtf8(text)) {
        if (m_characterLimit > 0 && static_cast<int>(next.size()) >= m_characterLimit) break;
        if (char32_t ok = validate(next, static_cast<int>(next.size()), c)) next.push_back(ok);
    }
    changed(next, notify);
    m_caret = std::min(m_caret, static_cast<int>(m_chars.size()));
    m_anchor = std::min(m_anchor, static_cast<int>(m_chars.size()));
}

void InputField::changed(const std::u32string& next, bool notify) {
    // An update without an edit ends here, with no event.
    if (next == m_chars) return;
    m_chars = next;
    m_text = EncodeUtf8(m_chars);
    // The label is refreshed before the event, so a handler finds it up to date.
    updateLabel();
    if (notify) m_onValueChanged.Invoke(m_text);
}

void InputField::updateLabel() {
    if (Text* label = textComponent()) {
        // One mask character per real one keeps caret indexes valid.
        std::string shown = m_contentType == ContentType::Password
                                ? EncodeUtf8(std::u32string(m_chars.size(), m_asterisk))
                                : m_text;
        if (label->text() != shown) label->setText(shown);
    }
    if (Graphic* p = placeholder()) p->setEnabled(m_chars.empty());
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    // Kept for Escape to restore.
    m_original = m_chars;
    m_caret = m_anchor = static_cast<int>(m_chars.size());
    showCaret(true);
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a handler that deactivates again returns at once and onEndEdit
    // is not raised twice.
    m_focused = false;
    showCaret(false);
    m_onEndEdit.Invoke(m_text);
}

void InputField::OnSelect(EventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(EventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEvent& e) {
    if (e.button == PointerEvent::InputButton::Left) ActivateInputField();
}

void InputField::OnSubmit(EventData&) {
    if (!m_focused) ActivateInputField();
}

void InputField::OnUpdateSelected(EventData& e) {
    if (!m_focused) return;
    e.Use();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        changed(m_original, true);
        m_caret = m_anchor = static_cast<int>(m_chars.size());
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        // The edits are already stored, so Enter only ends editing.
        DeactivateInputField();
        return;
    }
    std::u32string next = m_chars;
    editKeys(next);
    if (!m_readOnly) changed(next, true);
    // The caret blinks and follows the text, which lays out again in the frame's UI rebuild.
    if (InputCaret* c = caret()) c->SetVerticesDirty();
}

void InputField::editKeys(std::u32string& next) {
    const int length = static_cast<int>(m_chars.size());
    const bool shift = Input::GetKey(KeyCode::LeftShift), control = Input::GetKey(KeyCode::LeftControl);
    // Caret keys move the caret; with Shift the anchor stays, so the selection grows.
    auto moveTo = [&](int to) {
        m_caret = to;
        if (!shift) m_anchor = to;
    };
    const int from = std::min(m_caret, m_anchor), to = std::max(m_caret, m_anchor);
    // With 2 to 5 selected, Left without Shift goes to 2 and Right to 5, instead of one step from
    // the caret.
    if (Input::GetKeyDown(KeyCode::LeftArrow)) moveTo(!shift && from != to ? from : std::max(0, m_caret - 1));
    if (Input::GetKeyDown(KeyCode::RightArrow)) moveTo(!shift && from != to ? to : std::min(length, m_caret + 1));
    if (Input::GetKeyDown(KeyCode::Home)) moveTo(0);
    if (Input::GetKeyDown(KeyCode::End)) moveTo(length);
    if (control && Input::GetKeyDown(KeyCode::A)) {
        m_anchor = 0;
        m_caret = length;
    }
    const bool secret = m_contentType == ContentType::Password;
    // Comes before the read-only return, so read-only text can still be copied; a password never
    // reaches the clipboard.
    if (control && (Input::GetKeyDown(KeyCode::C) || Input::GetKeyDown(KeyCode::X)) && !secret && m_caret != m_anchor)
        Application::setClipboard(selectedText());
    if (m_readOnly) return;
    if (control && Input::GetKeyDown(KeyCode::X) && !secret) eraseSelection(next);
    // A selection is erased as a whole, and the true result then skips the single character. With
    // no selection and the caret at 3, index 2 goes.
    if (Input::GetKeyDown(KeyCode::Backspace) && !eraseSelection(next) && m_caret > 0) {
        next.erase(static_cast<size_t>(--m_caret), 1);
        m_anchor = m_caret;
    }
    if (Input::GetKeyDown(KeyCode::Delete) && !eraseSelection(next) && m_caret < static_cast<int>(next.size()))
        next.erase(static_cast<size_t>(m_caret), 1);
    if (control && Input::GetKeyDown(KeyCode::V)) insert(next, Application::clipboard());
    insert(next, Input::inputString());
}

bool InputField::eraseSelection(std::u32string& next) {
    if (m_caret == m_anchor) return false;
    int from = std::min(m_caret, m_anchor), to = std::max(m_caret, m_anchor);
    next.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    m_caret = m_anchor = from;
    return true;
}

void InputField::insert(std::u32string& next, std::string_view utf8) {
    // Without this return, an update with no typed text would erase the selection.
    if (utf8.empty()) return;
    // Removed first, so the limit and validate judge the text without it.
    eraseSelection(next);
    for (char32_t c : DecodeUtf8(utf8)) {
        if (m_characterLimit > 0 && static_cast<int>(next.size()) >= m_characterLimit) break;
        // Refused characters are skipped and the rest still go in; "ab" inserted at 1 leaves the
        // caret at 3.
        if (char32_t ok = validate(next, m_caret, c)) next.insert(next.begin() + m_caret++, ok);
    }
    m_anchor = m_caret;
}

} // namespace kelp
