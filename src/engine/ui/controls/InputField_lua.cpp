// Script binding of InputField (Engine.InputField).
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/controls/InputField.h"

namespace kelp::lua {

// Describes the input field to scripts: each property pairs a C++ getter with its setter, so a
// script assignment runs the same setter as native code, and the events are handed out under their
// C++ names.
void BindInputField(State& state) {
    using F = InputField;
    // Assigning text goes through setText and notifies; SetTextWithoutNotify is the silent way.
    // isFocused has no setter, so scripts start and stop editing with the two methods.
    Class<F>(state, "Engine.InputField", "A single-line text entry.")
        .property<&F::text, &F::setText>("text", "The text; setting it validates, caps and raises onValueChanged.")
        .method<&F::SetTextWithoutNotify>("SetTextWithoutNotify", "Sets the text without raising onValueChanged.")
        .property<&F::caretPosition, &F::setCaretPosition>("caretPosition", "Caret place in characters from the start.")
        .property<&F::characterLimit, &F::setCharacterLimit>("characterLimit", "Most characters kept; 0 for no limit.")
        .property<&F::contentType, enumSet<&F::setContentType>>("contentType", "Engine.InputField.ContentType, name or number.")
        .property<&F::asteriskChar, &F::setAsteriskChar>("asteriskChar", "Character shown for each one of a password.")
        .property<&F::readOnly, &F::setReadOnly>("readOnly", "Refuses typing.")
        .property<&F::textComponent, &F::setTextComponent>("textComponent", "The Text showing the text.")
        .property<&F::placeholder, &F::setPlaceholder>("placeholder", "The graphic shown while the text is empty.")
        .readonly<&F::isFocused>("isFocused", "Whether it is being edited.")
        .method<&F::ActivateInputField>("ActivateInputField", "Starts editing.")
        .method<&F::DeactivateInputField>("DeactivateInputField", "Stops editing.")
        .event<&F::onValueChanged>("onValueChanged", "Raised with the text (string) at every change.")
        .event<&F::onEndEdit>("onEndEdit", "Raised with the text (string) when editing stops.");
    // Names are listed in the header in declaration order, Standard 0 to Password 3, so a new
    // content type has to be added in both places.
    bindNamedEnum<F::ContentType>(state, "Engine.InputField.ContentType", "What an input field accepts.");
}

} // namespace kelp::lua
