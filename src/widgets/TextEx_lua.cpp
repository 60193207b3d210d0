// Script binding of TextEx (Framework.TextEx): language texts, colours, the typewriter and the
// three events.
#include "engine/lua/Binding.h"
#include "shell/CompositeFormat_lua.h"
#include "widgets/TextEx.h"
#include "widgets/Widgets_lua.h"

namespace Framework {
namespace {

namespace lua = kelp::lua;

// The arguments, or the elements of a single table argument (1 to its largest index, holes as nil).
std::vector<lua::Value> listOf(const lua::Varargs& values) {
    // A table is unpacked only when it is the sole argument: f(3, 5) and f({3, 5}) both give 3 and
    // 5, while a table beside other arguments stays one value of the list.
    if (values.size() != 1 || !values[0].table()) return {values.begin(), values.end()};
    lua::LuaTable t = values[0].table();
    std::vector<lua::Value> out;
    // Lua counts from 1, so the loop includes the length itself; holes are kept so that the values
    // keep their places.
    for (size_t i = 1; i <= t.length(); ++i) out.push_back(t.get<lua::Value>(static_cast<lua_Integer>(i)));
    return out;
}

// SetLanguageId returns a reference; handing the script the element's address lets calls be
// chained, as the next two functions do.
TextEx* setLanguageId(TextEx& t, int id) { return &t.SetLanguageId(id); }

// Gathers the whole list before touching the element, so a wrong value in the middle throws with
// the format arguments unchanged.
TextEx* addFormatLangId(TextEx& t, lua::Varargs values) {
    std::vector<int> ids;
    for (const lua::Value& v : listOf(values)) {
        // The type is tested first, so a numeric string is refused, and so is the nil of a hole in
        // a table. The second test refuses fractions: 5.0 passes as 5, 5.5 throws.
        if (v.luaType() != LUA_TNUMBER || v.number() != static_cast<double>(v.integer()))
            throw lua::LuaError("AddFormatLangId takes language ids (integers), not " + std::string(v.typeName()), "");
        ids.push_back(static_cast<int>(v.integer()));
    }
    return &t.AddFormatLangId(ids);
}

// Converts the whole list with FormatValueOf before the single call that appends it. Nil is not
// filtered here but handed on with the rest.
TextEx* addFormatContent(TextEx& t, lua::Varargs values) {
    std::vector<FormatValue> args;
    for (const lua::Value& v : listOf(values)) args.push_back(ScriptBindings::FormatValueOf(v));
    return &t.AddFormatContent(args);
}

// A missing argument and an explicit nil both mean no new text, which makes the call the same as
// refreshText. False is a value, not nil, and so goes on to be formatted.
void show(TextEx& t, std::optional<lua::Value> txt) {
    if (!txt || txt->isNil()) return t.Show(std::nullopt);
    const FormatValue v = ScriptBindings::FormatValueOf(*txt);
    // The empty format asks for the value's plain text, so a script can pass a number without
    // turning it into a string itself.
    t.Show(CompositeFormat::FormatOne(v, ""));
}

void refreshText(TextEx& t) { t.RefreshText(); }

} // namespace

void BindTextEx(lua::State& state) {
    using T = TextEx;
    lua::Class<T>(state, "Framework.TextEx",
                  "The text element of windows: underline, link and image markup, language texts, a typewriter.")
        .property<&T::text, &T::setText>("text", "The displayed text; assigning parses the markup when the extension is on.")
        .method<&show>("Show", "Assigns the value's text when given, then the language text when a language id is set.")
        .method<&refreshText>("RefreshText", "Show(nil): takes the language text again.")
        .method<&setLanguageId>("SetLanguageId", "Sets the language id and empties the format arguments; returns the element.")
        .method<&addFormatLangId>("AddFormatLangId", "Appends format arguments looked up by language id; returns the element.")
        .method<&addFormatContent>("AddFormatContent", "Appends format arguments (nil values are skipped); returns the element.")
        .method<&T::SetColorHtml>("SetColorHtml", "Sets the colour from \"#RGB\", \"#RRGGBB\", \"#RRGGBBAA\" or a name; else nothing.")
        .method<&T::SetGradient>("SetGradient", "Enables the object's Gradient and sets its two colours.")
        .method<&T::SetGradientHtml>("SetGradientHtml", "SetGradient with HTML colours; the colours only when both parse.")
        .method<&T::SetTextDirty>("SetTextDirty", "Rebuilds the element's layout, mesh and material.")
        .method<&T::StopTypewriter>("StopTypewriter", "Stops the typewriter; the text stays as shown, no completion.")
        .property<&T::imgSize, &T::setImgSize>("imgSize", "Font size of inline-image placeholders with rich text.")
        .property<&T::writeIntervalTime, &T::setWriteIntervalTime>("writeIntervalTime", "Typewriter seconds per character.")
        .property<&T::updateText, &T::setUpdateText>("updateText", "A flag for scripts; the element does not read it.")
        .property<&T::typewriterRunning, &T::setTypewriterText>("typewriterText",
                                                                 "Write: starts a typewriter run on the text. Read: whether one runs.")
        .event<&T::onHrefClick>("onHrefClick", "Raised with the target of a clicked link.")
        .event<&T::onTypeWriterChange>("onTypeWriterChange", "Raised with (progress 0..1, text shown) per revealed character.")
        .event<&T::onTypeWriterComplete>("onTypeWriterComplete", "Raised with the full text when a run ends on its own.");
}

} // namespace Framework
