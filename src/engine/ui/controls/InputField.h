// InputField: a single-line text entry. Selecting it starts editing; while editing it reads the
// typed characters and the Backspace, Delete, arrow, Home, End, Return and Escape keys from Input;
// Shift with a caret key selects, LeftControl with A, C, X, V selects all, copies, cuts and pastes
// through the application clipboard (a password field copies nothing).
// Characters are validated by the content type and capped by the character limit (code points).
// onValueChanged gets every change of the text, onEndEdit the text when editing stops (Return,
// deselection; Escape first restores the text editing began with).
#pragma once

#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputCaret.h"
#include "engine/ui/controls/Selectable.h"

namespace kelp {

class InputField : public Selectable, public IUpdateSelectedHandler, public IPointerClickHandler, public ISubmitHandler {
    KELP_OBJECT(InputField, Selectable)
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Password };
    using OnChangeEvent = Event<const std::string&>;
    using SubmitEvent = Event<const std::string&>;

    const std::string& text() const noexcept { return m_text; }
    // Validated and capped like typed text; raises onValueChanged when the text changed.
    void setText(const std::string& text) { SetText(text, true); }
    void SetTextWithoutNotify(const std::string& text) { SetText(text, false); }

    // Caret place in code points from the start, 0..length.
    int caretPosition() const noexcept { return m_caret; }
    void setCaretPosition(int position);
    // The other end of the selection (equal to the caret when nothing is selected).
    int selectionAnchorPosition() const noexcept { return m_anchor; }
    void setSelectionAnchorPosition(int position);
    // The selected text (UTF-8); "" when nothing is selected.
    std::string selectedText() const;
    // 0 means no limit.
    int characterLimit() const noexcept { return m_characterLimit; }
    void setCharacterLimit(int limit);
    ContentType contentType() const noexcept { return m_contentType; }
    void setContentType(ContentType type);
    char32_t asteriskChar() const noexcept { return m_asterisk; }
    void setAsteriskChar(char32_t c);
    bool readOnly() const noexcept { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }

    // The label showing the text (asterisks for passwords; markup shown as typed) and the graphic
    // shown while the text is empty.
    Text* textComponent() const;
    void setTextComponent(Text* t);
    Graphic* placeholder() const;
    void setPlaceholder(Graphic* g);

    OnChangeEvent& onValueChanged() noexcept { return m_onValueChanged; }
    SubmitEvent& onEndEdit() noexcept { return m_onEndEdit; }

    bool isFocused() const noexcept { return m_focused; }
    // The caret and selection graphic while editing (made on the first activation); none before.
    InputCaret* caret() const;
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect(EventData& e) override;
    void OnDeselect(EventData& e) override;
    void OnUpdateSelected(EventData& e) override;
    void OnPointerClick(PointerEvent& e) override;
    void OnSubmit(EventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText(const std::string& text, bool notify);
    // The character to insert at `pos` of `current`, or 0 when the content type refuses it.
    char32_t validate(const std::u32string& current, int pos, char32_t c) const;
    void changed(const std::u32string& next, bool notify);
    void updateLabel();
    void showCaret(bool on);
    // Applies the editing keys of this frame to `next` (caret, selection, clipboard).
    void editKeys(std::u32string& next);
    // Removes the selection from `next`; false when nothing was selected.
    bool eraseSelection(std::u32string& next);
    void insert(std::u32string& next, std::string_view utf8);

    std::string m_text;
    std::u32string m_chars;
    std::u32string m_original;
    int m_caret = 0;
    int m_anchor = 0;
    int m_characterLimit = 0;
    ContentType m_contentType = ContentType::Standard;
    char32_t m_asterisk = U'*';
    bool m_readOnly = false;
    bool m_focused = false;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    Ref<InputCaret> m_caretGraphic;
    OnChangeEvent m_onValueChanged;
    SubmitEvent m_onEndEdit;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(InputField::ContentType, "InputField.ContentType", "Standard", "IntegerNumber", "DecimalNumber", "Password");

} // namespace kelp
