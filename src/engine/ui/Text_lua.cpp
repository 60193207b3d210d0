// Script binding of Text (Engine.Text) and the text enumerations.
#include "engine/ui/EngineUI_lua.h"
#include "engine/ui/Text.h"

namespace kelp::lua {

// Binds Text to scripts through getter and setter pairs, which the class template takes as
// template arguments, so each assignment runs the setter of Text. The generator, the generation
// settings and FontTextureChanged are not in this list and stay on the C++ side.
void BindText(State& state) {
    using T = Text;
    // The four enumeration setters go through enumSet, while their getters are bound directly. The
    // font property reads as nil for a dead font as well as for none, because font() checks
    // isAlive, even though the text is then drawn with the default font. pixelsPerUnit is
    // read-only since Text only computes it.
    Class<T>(state, "Engine.Text", "A graphic drawing a text with a font.")
        .property<&T::text, &T::setText>("text", "The text shown (rich text markup when supportRichText).")
        .property<&T::font, &T::setFont>("font", "The font, or nil for the default font.")
        .property<&T::fontSize, &T::setFontSize>("fontSize", "Size in local units.")
        .property<&T::fontStyle, enumSet<&T::setFontStyle>>("fontStyle", "Engine.FontStyle, name or number.")
        .property<&T::lineSpacing, &T::setLineSpacing>("lineSpacing", "Multiplies the distance between lines.")
        .property<&T::alignment, enumSet<&T::setAlignment>>("alignment", "Engine.TextAnchor, e.g. \"MiddleCenter\".")
        .property<&T::horizontalOverflow, enumSet<&T::setHorizontalOverflow>>("horizontalOverflow", "Engine.HorizontalWrapMode: Wrap or Overflow.")
        .property<&T::verticalOverflow, enumSet<&T::setVerticalOverflow>>("verticalOverflow", "Engine.VerticalWrapMode: Truncate or Overflow.")
        .property<&T::supportRichText, &T::setSupportRichText>("supportRichText", "Whether markup tags are read.")
        .property<&T::resizeTextForBestFit, &T::setResizeTextForBestFit>("resizeTextForBestFit", "Shrinks or grows the size to fit.")
        .property<&T::resizeTextMinSize, &T::setResizeTextMinSize>("resizeTextMinSize", "Smallest best-fit size.")
        .property<&T::resizeTextMaxSize, &T::setResizeTextMaxSize>("resizeTextMaxSize", "Largest best-fit size.")
        .readonly<&T::pixelsPerUnit>("pixelsPerUnit", "Pixels per local unit (the canvas's scale factor).");
    // A script can pass a member of these tables where a property above expects that enumeration.
    bindNamedEnum<TextAnchor>(state, "Engine.TextAnchor", "Where a text or a layout group's children sit in the rectangle.");
    bindNamedEnum<FontStyle>(state, "Engine.FontStyle", "Font styles.");
    bindNamedEnum<HorizontalWrapMode>(state, "Engine.HorizontalWrapMode", "What a line wider than the rectangle does.");
    bindNamedEnum<VerticalWrapMode>(state, "Engine.VerticalWrapMode", "What lines below the rectangle do.");
}

} // namespace kelp::lua
