// Script bindings of the controls: Framework.ButtonEx, ToggleEx, DropdownMenuEx, ScrollRectEx,
// Framework.UI.UIHollowComponent and UIPenetrateEvent.
#include "engine/lua/Binding.h"
#include "engine/lua/LuaFunction.h"
#include "shell/ScriptCallback.h"
#include "widgets/DropdownMenuEx.h"
#include "widgets/EmptyGraphic.h"
#include "widgets/ImageEx.h"
#include "widgets/InputFieldEx.h"
#include "widgets/LoopTiled.h"
#include "widgets/RawImageEx.h"
#include "widgets/SliderEx.h"
#include "widgets/SpriteRendererEx.h"
#include "widgets/ScrollRectEx.h"
#include "widgets/UIHollowComponent.h"
#include "widgets/UIPenetrateEvent.h"
#include "widgets/Widgets_lua.h"

namespace Framework {

namespace lua = kelp::lua;

// Gives a script back the function it assigned. The pointer form of any_cast yields null instead
// of throwing when source is empty or holds another type, so a callback that was not set through
// SetScriptItemCallback reads as an empty function.
lua::LuaFunction ScriptItemCallback(const ItemCallback& c) {
    const auto* fn = std::any_cast<lua::LuaFunction>(&c.source);
    return fn ? *fn : lua::LuaFunction();
}

// Stores one function in two forms: fn is the typed callable taking the item object and its index,
// source is the Lua function that ScriptItemCallback reads back. Write both together, or a script
// would read a different function from the one that runs.
void SetScriptItemCallback(ItemCallback& c, lua::LuaFunction fn) {
    c.fn = ScriptCallback::From<kelp::Quarl*, int>(fn);
    // The move has to come last, because the line above still reads fn.
    c.source = std::move(fn);
}

namespace {

// Registers the button, the toggle and the dropdown. The quoted names are what scripts use, so
// changing one breaks its callers, while the C++ member behind it can be renamed without scripts
// noticing.
void bindButtons(lua::State& state) {
    using B = ButtonEx;
    // onClick is ButtonEx's own event and hides the one of Button, so script listeners get the
    // debounced clicks and the repeats. The interactable setter is also the ButtonEx one; binding
    // Button's would leave m_normal and m_disabled as they were. The second argument of SetGray
    // does not write this property: it goes to setEnabled.
    lua::Class<B>(state, "Framework.ButtonEx",
                  "The button of windows: a debounced click, long-press repeats, press scale, decorations and gray.")
        .event<&B::onClick>("onClick", "Raised per accepted click (at most one per m_clickIntervalTime) and per long-press repeat.")
        .property<&B::interactable, &B::setInteractable>("interactable",
                                                          "Interactable state; writing also shows m_normal (true) or m_disabled (false).")
        .readonly<&B::longPress>("longPress", "Whether the current (or last) press repeated; cleared by the next press.")
        .method<&B::SetGray>("SetGray", "SetGray(enable, interactable, power): enables the component as `interactable`, grays its target graphic.")
        .method<&B::SetGrayInChildren>("SetGrayInChildren", "SetGray for every graphic under the button, inactive ones included.");
    using T = ToggleEx;
    // OnAddListener is the call DropdownMenuEx::Awake makes on each item after clearing its
    // listeners, to get the decoration updates back.
    lua::Class<T>(state, "Framework.ToggleEx", "The toggle of windows: background while off, checkmark while on, press scale.")
        .method<&T::OnToggleChanged>("OnToggleChanged", "Shows the decoration of the given state.")
        .method<&T::OnAddListener>("OnAddListener", "Subscribes the decoration to the value-changed event once (with a decoration set).");
    using D = DropdownMenuEx;
    // Both listener methods replace what was there, so a second AddDropdownListener call silences
    // the first. Example for SelectToggle(2) while item 0 is on: item 0 goes off, which OnItem
    // ignores; item 2 goes on, which closes the menu, copies the caption and calls the listener
    // with 2. The header listener is not called, since only MenuOnClick raises that event.
    lua::Class<D>(state, "Framework.DropdownMenuEx", "A dropdown of a header button, a closing mask and ToggleEx items.")
        .method<[](D& d, kelp::Callback<bool> call) { d.AddMenuListener(std::move(call)); }>(
            "AddMenuListener", "Makes `call(open)` the only listener of header clicks.")
        .method<[](D& d, kelp::Callback<int> call) { d.AddDropdownListener(std::move(call)); }>(
            "AddDropdownListener", "Makes `call(index)` the only listener of item choices (0-based index).")
        .method<&D::SelectToggle>("SelectToggle", "Turns item `index` on and the others off; raises the choice unless it was on.");
}

// Registers the recycling list, whose item indices count from 0 throughout.
void bindList(lua::State& state) {
    using S = ScrollRectEx;
    // onItemUpdate goes through the two helpers above, because the stored ItemCallback is a C++
    // struct while scripts deal in Lua functions. UpdateTo is given as three lambdas with one
    // argument list each: a plain member pointer could not name several overloads at once and
    // would lose default arguments. Scripts can thus call UpdateTo(20), UpdateTo(20, 5) or
    // UpdateTo(20, position, 5), with the item index last in the longer two.
    lua::Class<S>(state, "Framework.ScrollRectEx",
                  "A recycling list: a pool of item objects (viewport rows + 4, n per row) refilled by onItemUpdate(item, index).")
        .property<[](const S& s) { return ScriptItemCallback(s.m_onItemUpdate); },
                  [](S& s, lua::LuaFunction fn) { SetScriptItemCallback(s.m_onItemUpdate, std::move(fn)); }>(
            "onItemUpdate", "The fill callback (item object, data index from 0); the item is also named with its index.")
        .readonly<&S::Count>("Count", "The number of data items.")
        .readonly<&S::GroupCnt>("GroupCnt", "Rows (columns) in the pool.")
        .readonly<&S::bottom>("bottom", "A vertical list at least as tall as its viewport, scrolled to within 6 units of its end.")
        .method<&S::IsContenOut>("IsContenOut", "Whether the content grown by n rows would be longer than the viewport.")
        .method<&S::GetLocation>("GetLocation", "Where item `index` stands relative to the viewport's anchor edge.")
        .method<&S::Init>("Init", "Fills the list from its start with `count` items.")
        .method<[](S& s, int count, kelp::Vector2 position, int index) { s.UpdateTo(count, position, index); },
                [](S& s, int count, int index) { s.UpdateTo(count, index); }, [](S& s, int count) { s.UpdateTo(count); }>(
            "UpdateTo", "UpdateTo(count[, position], index): sets the count and scrolls item `index` to `position`.")
        .method<&S::UpdateAll>("UpdateAll", "Refills the pooled items in place; a count >= 0 also sets the count.")
        .method<&S::UpdateOne>("UpdateOne", "Refills the pooled item showing `index`, if any.")
        .method<&S::Delete>("Delete", "Removes item `index` with a ten-frame slide; scrolling is off meanwhile.")
        .method<&S::SetContentAnchor>("SetContentAnchor", "Anchors the content for the direction at offset zero.")
        .method<&S::Location>("Location", "Lays out the content's existing children without pooling.")
        .method<&S::TestInit>("TestInit", "Init(61).")
        .method<&S::TestDelete>("TestDelete", "Delete(56).")
        .method<&S::TestFirst>("TestFirst", "UpdateTo(Count, 0).")
        .method<&S::TestFirst1>("TestFirst1", "UpdateTo(Count, 1).")
        .method<&S::TestFirst2>("TestFirst2", "UpdateTo(Count, 2).")
        .method<&S::TestFirst3>("TestFirst3", "UpdateTo(Count, 3).")
        .method<&S::TestFirst_100>("TestFirst_100", "UpdateTo(Count, (0, 100), 0).")
        .method<&S::TestFirst3_100>("TestFirst3_100", "UpdateTo(Count, (0, 100), 3).")
        .method<&S::TestTop>("TestTop", "UpdateTo(Count, Count - 1).");
}

void bindMasks(lua::State& state) {
    using H = UI::UIHollowComponent;
    // The two lambdas pick the SetTarget overload by their parameter types: one RectTransform, or
    // two Vector3 corners.
    lua::Class<H>(state, "Framework.UI.UIHollowComponent",
                  "An overlay with a hole around a target: the hole is neither drawn nor clickable.")
        .method<[](H& h, kelp::RectTransform* target) { h.SetTarget(target); },
                [](H& h, kelp::Vector3 lo, kelp::Vector3 hi) { h.SetTarget(lo, hi); }>(
            "SetTarget", "SetTarget(target) or SetTarget(min, max): the hole's target, or its corners in local space.")
        .method<&H::UpdateTarget>("UpdateTarget", "Recomputes the hole after the target moved or resized.")
        .method<&H::RefreshView>("RefreshView", "Recomputes the hole when one is pending.");
    using P = UI::UIPenetrateEvent;
    // m_penetrate is bound as a bare field, so no setter runs when a script writes it.
    // DropdownMenuEx uses this class for its closing mask and listens to the same onClick, so a
    // script listener on such a mask runs beside MaskOnClick.
    lua::Class<P>(state, "Framework.UI.UIPenetrateEvent",
                  "A click catcher outside its target rectangles that can pass each click to the object beneath.")
        .event<&P::onClick>("onClick", "Raised for every click caught.")
        .field<&P::m_penetrate>("m_penetrate", "Pass caught clicks on to the first object beneath.");
}

// The colour members ImageEx and RawImageEx share.
template <class T>
void bindLook(lua::Class<T>& c) {
    // The word `template` is required since the type of c depends on T; without it the `<` would
    // be parsed as a comparison. The members are looked up in each T by name, so the two classes
    // need no common base for them, but a class passed here must have every one of these names or
    // it will not compile.
    c.template method<&T::SetGray>("SetGray", "SetGray(enable, power): gray on, or off when the graphic has the effect material.")
        .template method<&T::SetColorHtml>("SetColorHtml", "Sets the colour from an HTML colour; else nothing.")
        .template method<&T::SetGradient>("SetGradient", "The object's Gradient: enabled state and, when enabled, its two colours.")
        .template method<&T::SetGradientHtml>("SetGradientHtml", "SetGradient with HTML colours, written only when both parse.")
        .template method<&T::SetAlpha>("SetAlpha", "Keeps red, green and blue, sets the alpha.");
}

// Registers the image widgets and the tile strip, then the controls that add no script members of
// their own.
void bindImages(lua::State& state) {
    // Kept in a named variable because bindLook takes the class object by non-const reference to
    // add the shared methods to it.
    lua::Class<ImageEx> image(state, "Framework.ImageEx",
                              "The image of windows: a sprite by path (one held at a time), gray, colours, a polygon hit area.");
    image.method<&ImageEx::SetSprite>("SetSprite", "SetSprite(path, setNativeSize): shows the sprite at path (compared lower-cased).");
    bindLook(image);
    lua::Class<RawImageEx> raw(state, "Framework.RawImageEx", "The raw image of windows: a texture by path, gray, colours.");
    // With SetSprite registered too, a script can use that one name on ImageEx and RawImageEx
    // alike.
    raw.method<&RawImageEx::SetTexture>("SetTexture", "SetTexture(path, setNativeSize): shows the texture at path.")
        .method<&RawImageEx::SetSprite>("SetSprite", "The same as SetTexture.");
    bindLook(raw);
    // SetAlpha is registered directly here, as bindLook would ask for the gray, colour and
    // gradient methods as well.
    lua::Class<SpriteRendererEx>(state, "Framework.SpriteRendererEx", "Shows a sprite by path in the object's sprite renderer.")
        .method<&SpriteRendererEx::SetSprite>("SetSprite", "SetSprite(path, setNativeSize): setNativeSize has no effect.")
        .method<&SpriteRendererEx::SetAlpha>("SetAlpha", "Keeps red, green and blue, sets the alpha.");
    using L = LoopTiled;
    // onItemUpdate uses the same pair of helpers as the list, so reading the property returns the
    // function last assigned by a script.
    lua::Class<L>(state, "Framework.LoopTiled", "An endless strip of ImageEx tiles moved on real time; moving down recycles tiles.")
        .property<&L::isPlaying, &L::setPlaying>("isPlaying", "Whether the strip moves.")
        .property<[](const L& l) { return ScriptItemCallback(l.m_onItemUpdate); },
                  [](L& l, lua::LuaFunction fn) { SetScriptItemCallback(l.m_onItemUpdate, std::move(fn)); }>(
            "onItemUpdate", "The fill callback (tile object, number).")
        .method<&L::Pause>("Pause", "Stops moving.")
        .method<&L::PlayTrue>("PlayTrue", "Moves from now after laying the strip out again.")
        .method<&L::PlayFalse>("PlayFalse", "Moves from now, keeping the layout.")
        .method<&L::Play>("Play", "Play(rePlay): PlayTrue when rePlay, else PlayFalse.");
    // This class and the two after it are registered by name and description alone.
    lua::Class<EmptyGraphic>(state, "Framework.EmptyGraphic", "A graphic that draws nothing and catches pointer events.");
    lua::Class<SliderEx>(state, "Framework.SliderEx", "The slider of windows.");
    lua::Class<InputFieldEx>(state, "Framework.InputFieldEx", "The input field of windows.");
}

} // namespace

// The single entry point for the groups above, which are local to the file. A new control reaches
// scripts only once one of these groups registers it.
void BindControls(lua::State& state) {
    bindButtons(state);
    bindList(state);
    bindMasks(state);
    bindImages(state);
}

} // namespace Framework
