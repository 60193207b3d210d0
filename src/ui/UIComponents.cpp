/*
 * Tells the component registry which window and widget classes there are and which of their
 * members are fields. The first half holds codecs that turn JSON into enumerations, reference
 * groups, object lists and constants and back; they stand before the registrations because a
 * specialisation must be declared before the code that would instantiate it. The second half pairs
 * each field name with a getter and a setter. RegisterUIComponents is the way in and runs
 * registerAll, which adds the windows and text itself and leaves effects, images and controls to
 * their own functions.
 */
#include "ui/UIComponents.h"

#include <algorithm>
#include <memory>
#include <iterator>
#include <string>

#include "engine/asset/ComponentRegistry.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Quarl.h"
#include "engine/graphics/Material.h"
#include "ui/UIAdapter.h"
#include "ui/UIBase.h"
#include "ui/UIChildMask.h"
#include "ui/UIChildSortingOrder.h"
#include "ui/UIDissolve.h"
#include "ui/UIManager.h"
#include "ui/UIRendererSortingOrder.h"
#include "ui/UISinew.h"
#include "ui/UITest.h"
#include "widgets/ButtonEx.h"
#include "widgets/DropdownMenuEx.h"
#include "widgets/EmptyGraphic.h"
#include "widgets/ImageEx.h"
#include "widgets/InputFieldEx.h"
#include "widgets/LoopTiled.h"
#include "widgets/MarkImg.h"
#include "widgets/RawImageEx.h"
#include "widgets/ScrollRectEx.h"
#include "widgets/SliderEx.h"
#include "widgets/SpriteRendererEx.h"
#include "widgets/TextEx.h"
#include "widgets/TextSpacing.h"
#include "widgets/ToggleEx.h"
#include "widgets/UIHollowComponent.h"
#include "widgets/UIPenetrateEvent.h"
#include "widgets/UISpriteAnimation.h"

namespace kelp {

using Framework::UI::ReferenceComponent;
using Framework::UI::ReferenceParam;
using json = nlohmann::json;

// Member names of the enumerations templates set, in value order.
template <class E> struct EnumNames;
// The index of a name is cast straight to the enumerator, so the order must follow the
// enumeration: "Popup" is entry 2 and reads as UILayer 2. A name put in the middle would shift the
// meaning of those after it.
template <> struct EnumNames<Framework::UI::UILayer> { static constexpr const char* names[] = {"Background", "Default", "Popup", "Top"}; };
template <> struct EnumNames<Framework::UI::UIType> { static constexpr const char* names[] = {"Window", "Dialog"}; };
template <> struct EnumNames<Framework::UI::UIDestroyMode> { static constexpr const char* names[] = {"Never", "SceneChange", "Hide"}; };
template <> struct EnumNames<Framework::UI::UIShowOrHideMode> { static constexpr const char* names[] = {"Active", "Layer"}; };
template <> struct EnumNames<ReferenceParam::ParamType> { static constexpr const char* names[] = {"Number", "String", "Boolean", "Color"}; };

// An enumeration: its integer value or one of its member names. (Not a void_t form: clang takes
// two void_t partial specialisations of one template for the same one.)
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && (sizeof(EnumNames<E>::names) > 0)>> {
    // Tries an integer first, then a name with exact case; for UIDestroyMode both 1 and
    // "SceneChange" give the same value. Fractions, booleans, null and unknown names fall through
    // to the error.
    static E read(const json& j, FieldContext&) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer()) return static_cast<E>(j.get<int32_t>());
        if (j.is_string())
            for (size_t i = 0; i < std::size(names); ++i)
                if (j.get<std::string>() == names[i]) return static_cast<E>(i);
        // Reached when nothing matched. The highest index is the number of names less one, so
        // "Panel" for a UIType is answered with: expected one of Window, Dialog or 0..1.
        std::string all;
        for (size_t i = 0; i < std::size(names); ++i) all += (i ? ", " : "") + std::string(names[i]);
        throw FieldError("unknown value " + j.dump() + " (expected one of " + all + " or 0.." + std::to_string(std::size(names) - 1) + ")");
    }
    // Writes the number, not the name, and the integer branch of read takes it back. Renaming an
    // entry above therefore leaves written data readable.
    static json write(E v, FieldContext&) { return static_cast<int32_t>(v); }
};

// Reference groups: [{"m_target": ref, "m_list": [ref, {"ref": id, "type": "TextEx"}, null]}].
// An entry with "type" names the component of that class on the object of the id.
template <>
struct FieldCodec<std::vector<std::shared_ptr<ReferenceComponent>>> {
    // Resolves one element of m_list. A plain reference is read as Object, so a list can mix kinds
    // of objects; one with "type" is read as the type of the named class, which must be registered
    // by then.
    static Ref<Object> readEntry(const json& j, FieldContext& ctx) {
        if (j.is_object())
            if (auto type = j.find("type"); type != j.end()) {
                if (!type->is_string()) throw FieldError("\"type\" must be a class name");
                const ComponentClass* cls = ComponentRegistry::instance().find(type->get<std::string>());
                if (!cls || !cls->type) throw FieldError("unknown component class " + type->get<std::string>());
                // Hands on a new object with the id alone: {"ref": 12, "type": "TextEx"} becomes
                // {"ref": 12} read as TextEx. A missing "ref" makes at() throw, which read below
                // turns into a skipped entry.
                return ctx.read(json{{"ref", j.at("ref")}}, *cls->type);
            }
        return ctx.read(j, Object::staticType());
    }
    // A wrong shape of the array, a group or m_list throws and fails the whole field, and so does
    // a failing m_target; just the elements of m_list are caught one by one. A group without
    // m_target or m_list is kept, with that member as constructed.
    static std::vector<std::shared_ptr<ReferenceComponent>> read(const json& j, FieldContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array of reference groups");
        std::vector<std::shared_ptr<ReferenceComponent>> out;
        for (const json& g : j) {
            if (!g.is_object()) throw FieldError("a reference group is an object with \"m_list\"");
            auto group = std::make_shared<ReferenceComponent>();
            if (auto t = g.find("m_target"); t != g.end()) group->m_target = as<Quarl>(ctx.read(*t, Quarl::staticType()));
            if (auto list = g.find("m_list"); list != g.end()) {
                if (!list->is_array()) throw FieldError("\"m_list\" must be an array");
                // A bad entry is left out on its own, so the window keeps its other references.
                for (size_t i = 0; i < list->size(); ++i) {
                    try {
                        group->m_list.push_back(readEntry((*list)[i], ctx));
                    } catch (const std::exception& e) {
                        // out.size() is the index of the group in hand, since each earlier group
                        // was pushed, and i counts the elements in the JSON. A bad third element
                        // in the first group is reported as m_data[0].m_list[2], even when an
                        // earlier element was skipped and the group's own list is shorter.
                        ctx.skipped("reference m_data[" + std::to_string(out.size()) + "].m_list[" + std::to_string(i) + "] " +
                                    (*list)[i].dump() + " skipped: " + e.what());
                    }
                }
            }
            out.push_back(std::move(group));
        }
        return out;
    }
    static json write(const std::vector<std::shared_ptr<ReferenceComponent>>& v, FieldContext& ctx) {
        // Starts from json::array() since a default json is null, which read would refuse when v
        // is empty.
        json out = json::array();
        for (const auto& g : v) {
            if (!g) continue;
            json list = json::array();
            // A destroyed or empty reference is written as null instead of being left out, so the
            // others keep their index.
            for (const Ref<Object>& o : g->m_list) list.push_back(isAlive(o) ? ctx.write(o.get()) : json());
            out.push_back({{"m_target", isAlive(g->m_target) ? ctx.write(g->m_target.get()) : json()}, {"m_list", list}});
        }
        return out;
    }
};

// Lists of objects: [ref, ref, ...]; null entries stay none.
template <class T>
struct FieldCodec<std::vector<Ref<T>>> {
    // One failing element throws out of the loop and no list comes back, unlike the reference
    // groups above, which skip it. Length and order are those of the JSON.
    static std::vector<Ref<T>> read(const json& j, FieldContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array of references");
        std::vector<Ref<T>> out;
        for (const json& e : j) out.push_back(as<T>(ctx.read(e, T::staticType())));
        return out;
    }
    static json write(const std::vector<Ref<T>>& v, FieldContext& ctx) {
        json out = json::array();
        for (const Ref<T>& o : v) out.push_back(isAlive(o) ? ctx.write(o.get()) : json());
        return out;
    }
};

// Typed constants: [{"m_name": "speed", "m_type": "Number", "m_double": 2.5}, ...].
template <>
struct FieldCodec<std::vector<std::shared_ptr<ReferenceParam>>> {
    // Each key is optional, and a missing one leaves the member as make_shared built it. In the
    // example above "Number" makes m_type 0, and m_double becomes 2.5. Nothing is caught here, so
    // one bad value fails the whole field.
    static std::vector<std::shared_ptr<ReferenceParam>> read(const json& j, FieldContext& ctx) {
        if (!j.is_array()) throw FieldError("expected an array of constants");
        std::vector<std::shared_ptr<ReferenceParam>> out;
        for (const json& c : j) {
            if (!c.is_object()) throw FieldError("a constant is an object with \"m_name\" and \"m_type\"");
            auto p = std::make_shared<ReferenceParam>();
            if (auto v = c.find("m_target"); v != c.end()) p->m_target = as<Quarl>(ctx.read(*v, Quarl::staticType()));
            if (auto v = c.find("m_name"); v != c.end()) p->m_name = FieldCodec<std::string>::read(*v, ctx);
            if (auto v = c.find("m_type"); v != c.end()) p->m_type = FieldCodec<ReferenceParam::ParamType>::read(*v, ctx);
            if (auto v = c.find("m_double"); v != c.end()) p->m_double = FieldCodec<double>::read(*v, ctx);
            if (auto v = c.find("m_string"); v != c.end()) p->m_string = FieldCodec<std::string>::read(*v, ctx);
            if (auto v = c.find("m_bool"); v != c.end()) p->m_bool = FieldCodec<bool>::read(*v, ctx);
            if (auto v = c.find("m_color"); v != c.end()) p->m_color = FieldCodec<Color>::read(*v, ctx);
            out.push_back(std::move(p));
        }
        return out;
    }
    static json write(const std::vector<std::shared_ptr<ReferenceParam>>& v, FieldContext& ctx) {
        json out = json::array();
        for (const auto& p : v) {
            if (!p) continue;
            // Writes the number, string, boolean and color whatever m_type is, so the values not
            // in use survive a round trip too. m_type goes out as its integer, the same form the
            // enumeration codec writes.
            out.push_back({{"m_target", isAlive(p->m_target) ? ctx.write(p->m_target.get()) : json()},
                           {"m_name", p->m_name},
                           {"m_type", static_cast<int32_t>(p->m_type)},
                           {"m_double", p->m_double},
                           {"m_string", p->m_string},
                           {"m_bool", p->m_bool},
                           {"m_color", FieldCodec<Color>::write(p->m_color, ctx)}});
        }
        return out;
    }
};

} // namespace kelp

namespace Framework::UI {
namespace {

// Sorting-order components, effects and the screen adapter.
void registerEffects(kelp::ComponentRegistry& r) {
    // The base comes before UIChildSortingOrder, which derives from it and adds no field here: its
    // m_canvas is found or created by UpdateSorting at run time.
    r.add<UISortingOrder>()
        .field("m_ui", [](const UISortingOrder& s) { return s.m_ui; }, [](UISortingOrder& s, kelp::Ref<UIBase> v) { s.m_ui = std::move(v); })
        .field("m_offset", [](const UISortingOrder& s) { return s.m_offset; }, [](UISortingOrder& s, int32_t v) { s.m_offset = v; });
    r.add<UIChildSortingOrder>();
    r.add<UIParticleSortingOrder>();
    r.add<UISinewSortingOrder>();
    r.add<UISinew>().field("m_path", [](const UISinew& s) { return s.m_path; }, [](UISinew& s, std::string v) { s.m_path = std::move(v); });
    // The comparison and the operation pass as integers and are clamped before the cast, to 0..8
    // and 0..7: a 12 for m_stencilComp becomes 8 and a -1 becomes 0. The three component lists are
    // not fields, because ApplyMask fills them from the objects below.
    r.add<UIChildMask>()
        .field("m_stencilComp", [](const UIChildMask& m) { return static_cast<int32_t>(m.m_stencilComp); },
               [](UIChildMask& m, int32_t v) { m.m_stencilComp = static_cast<kelp::CompareFunction>(std::clamp(v, 0, 8)); })
        .field("m_stencilRef", [](const UIChildMask& m) { return m.m_stencilRef; }, [](UIChildMask& m, float v) { m.m_stencilRef = v; })
        .field("m_stencilOp", [](const UIChildMask& m) { return static_cast<int32_t>(m.m_stencilOp); },
               [](UIChildMask& m, int32_t v) { m.m_stencilOp = static_cast<kelp::StencilOp>(std::clamp(v, 0, 7)); })
        .field("m_ugui", [](const UIChildMask& m) { return m.m_ugui; }, [](UIChildMask& m, bool v) { m.m_ugui = v; })
        .field("m_particle", [](const UIChildMask& m) { return m.m_particle; }, [](UIChildMask& m, bool v) { m.m_particle = v; })
        .field("m_sinew", [](const UIChildMask& m) { return m.m_sinew; }, [](UIChildMask& m, bool v) { m.m_sinew = v; });
    r.add<UIDissolve>()
        .field("m_target", [](const UIDissolve& d) { return d.m_target; },
               [](UIDissolve& d, std::vector<kelp::Ref<ImageEx>> v) { d.m_target = std::move(v); })
        .field("m_material", [](const UIDissolve& d) { return d.m_material; },
               [](UIDissolve& d, kelp::Ref<kelp::Material> v) { d.m_material = std::move(v); })
        .field("m_time", [](const UIDissolve& d) { return d.m_time; }, [](UIDissolve& d, float v) { d.m_time = v; });
    r.add<UIAdapter>()
        .field("m_adapter", [](const UIAdapter& a) { return a.m_adapter; }, [](UIAdapter& a, UIAdapter::AdapterType v) { a.m_adapter = v; })
        .field("m_topY", [](const UIAdapter& a) { return a.m_topY; }, [](UIAdapter& a, float v) { a.m_topY = v; });
    r.add<UITest>().field("order", [](const UITest& t) { return t.order; }, [](UITest& t, int32_t v) { t.order = v; });
}


// A data member as a field of its member name.
template <class T, class V>
void member(kelp::ComponentRegistry::Builder<T>& b, const char* name, V T::*m) {
    // The member must be declared in T itself: for an inherited one the pointer has the base class
    // in its type, so T would be deduced two ways and the call would not compile. m is captured by
    // copy, because the lambdas outlive this call. The value is stored unchecked, so a field with
    // a range needs a setter of its own, as m_columnOrRow has.
    b.field(name, [m](const T& t) { return t.*m; }, [m](T& t, V v) { t.*m = std::move(v); });
}

// The press-scale fields of buttons and toggles.
template <class T>
void pressScale(kelp::ComponentRegistry::Builder<T>& b) {
    // These members sit inside m_press, which a pointer to a member of T cannot reach, so each
    // field has its own pair of lambdas. T needs an m_press with these four members.
    b.field("m_supportTransition", [](const T& t) { return t.m_press.m_supportTransition; },
            [](T& t, bool v) { t.m_press.m_supportTransition = v; })
        .field("m_supportTarget", [](const T& t) { return t.m_press.m_supportTarget; },
               [](T& t, kelp::Ref<kelp::Transform> v) { t.m_press.m_supportTarget = std::move(v); })
        .field("m_transitionScale", [](const T& t) { return t.m_press.m_transitionScale; },
               [](T& t, kelp::Vector3 v) { t.m_press.m_transitionScale = v; })
        .field("m_normalScale", [](const T& t) { return t.m_press.m_normalScale; },
               [](T& t, kelp::Vector3 v) { t.m_press.m_normalScale = v; });
}

// Buttons, toggles, the dropdown, the recycling list, the hollow mask and the click catcher.
void registerControls(kelp::ComponentRegistry& r) {
    // The builder is kept in a variable because member and pressScale take it by non-const
    // reference, which a temporary would not bind to.
    auto button = r.add<ButtonEx>();
    member(button, "m_clickIntervalTime", &ButtonEx::m_clickIntervalTime);
    member(button, "m_longPressTime", &ButtonEx::m_longPressTime);
    member(button, "m_supportLongPress", &ButtonEx::m_supportLongPress);
    member(button, "m_normal", &ButtonEx::m_normal);
    member(button, "m_disabled", &ButtonEx::m_disabled);
    pressScale(button);
    auto toggle = r.add<ToggleEx>();
    member(toggle, "m_background", &ToggleEx::m_background);
    member(toggle, "m_checkmark", &ToggleEx::m_checkmark);
    pressScale(toggle);
    auto dropdown = r.add<DropdownMenuEx>();
    member(dropdown, "m_maskBtnEx", &DropdownMenuEx::m_maskBtnEx);
    member(dropdown, "m_menuBtnEx", &DropdownMenuEx::m_menuBtnEx);
    member(dropdown, "m_menuTxtEx", &DropdownMenuEx::m_menuTxtEx);
    member(dropdown, "m_arrowOpenGo", &DropdownMenuEx::m_arrowOpenGo);
    member(dropdown, "m_arrowCloseGo", &DropdownMenuEx::m_arrowCloseGo);
    member(dropdown, "m_toggles", &DropdownMenuEx::m_toggles);
    member(dropdown, "m_expand", &DropdownMenuEx::m_expand);
    auto list = r.add<ScrollRectEx>();
    member(list, "m_direction", &ScrollRectEx::m_direction);
    member(list, "m_spacing", &ScrollRectEx::m_spacing);
    list.field("m_columnOrRow", [](const ScrollRectEx& s) { return s.m_columnOrRow; },
               [](ScrollRectEx& s, int32_t v) {
                   // Throws before the store, so a 0 is refused and the former value stays.
                   if (v < 1) throw kelp::FieldError("m_columnOrRow must be at least 1, not " + std::to_string(v));
                   s.m_columnOrRow = v;
               });
    member(list, "m_centerShow", &ScrollRectEx::m_centerShow);
    auto hollow = r.add<UIHollowComponent>();
    member(hollow, "m_target", &UIHollowComponent::m_target);
    member(hollow, "m_targetMin", &UIHollowComponent::m_targetMin);
    member(hollow, "m_targetMax", &UIHollowComponent::m_targetMax);
    auto catcher = r.add<UIPenetrateEvent>();
    member(catcher, "m_penetrate", &UIPenetrateEvent::m_penetrate);
    member(catcher, "m_target", &UIPenetrateEvent::m_target);
}

// Image widgets, the endless strip, the sprite sequence, glyph spacing and the empty graphic.
void registerImages(kelp::ComponentRegistry& r) {
    auto image = r.add<ImageEx>();
    member(image, "m_grayColor", &ImageEx::m_grayColor);
    auto raw = r.add<RawImageEx>();
    member(raw, "m_grayColor", &RawImageEx::m_grayColor);
    auto renderer = r.add<SpriteRendererEx>();
    member(renderer, "m_spriteRenderer", &SpriteRendererEx::m_spriteRenderer);
    auto strip = r.add<LoopTiled>();
    member(strip, "m_play", &LoopTiled::m_play);
    member(strip, "m_speed", &LoopTiled::m_speed);
    member(strip, "m_intervalTime", &LoopTiled::m_intervalTime);
    member(strip, "m_tileds", &LoopTiled::m_tileds);
    auto animation = r.add<UISpriteAnimation>();
    member(animation, "m_fps", &UISpriteAnimation::m_fps);
    member(animation, "m_loop", &UISpriteAnimation::m_loop);
    member(animation, "m_snap", &UISpriteAnimation::m_snap);
    member(animation, "m_restart", &UISpriteAnimation::m_restart);
    member(animation, "m_image", &UISpriteAnimation::m_image);
    member(animation, "m_sprites", &UISpriteAnimation::m_sprites);
    // The string is the name used in the data, here without the m_ prefix. Renaming the member
    // must leave the string alone, or existing data no longer matches it.
    auto spacing = r.add<TextSpacing>();
    member(spacing, "spacing_x", &TextSpacing::spacing_x);
    member(spacing, "spacing_y", &TextSpacing::spacing_y);
    // Has no fields here but is added all the same, so that the registry knows the class.
    r.add<EmptyGraphic>();
}

void registerAll(kelp::ComponentRegistry& r) {
    // The getters return a copy of the vector, but its shared pointers lead to the same groups and
    // constants, so a change made to one of them through the copy is seen by the component.
    r.add<UIReference>()
        .field("m_data", [](const UIReference& u) { return u.m_data; },
               [](UIReference& u, std::vector<std::shared_ptr<ReferenceComponent>> v) { u.m_data = std::move(v); })
        .field("m_paramData", [](const UIReference& u) { return u.m_paramData; },
               [](UIReference& u, std::vector<std::shared_ptr<ReferenceParam>> v) { u.m_paramData = std::move(v); });
    r.add<UIToLua>().field("m_path", &UIToLua::path, &UIToLua::setPath);
    // The getters read the members and not the virtual uiLayer(), uiType() and destroyMode(), so a
    // subclass that overrides one of these still reports the stored value here. m_uiState is not a
    // field: it is run-time state and starts at Hide.
    r.add<UIBase>()
        .field("m_uiLayer", [](const UIBase& u) { return u.m_uiLayer; }, [](UIBase& u, UILayer v) { u.m_uiLayer = v; })
        .field("m_uiType", [](const UIBase& u) { return u.m_uiType; }, [](UIBase& u, UIType v) { u.m_uiType = v; })
        .field("m_destroyMode", [](const UIBase& u) { return u.m_destroyMode; },
               [](UIBase& u, UIDestroyMode v) { u.m_destroyMode = v; })
        .field("m_showOrHideMode", [](const UIBase& u) { return u.m_showOrHideMode; },
               [](UIBase& u, UIShowOrHideMode v) { u.m_showOrHideMode = v; })
        .field("m_sortOrder", [](const UIBase& u) { return u.m_sortOrder; }, [](UIBase& u, int32_t v) { u.m_sortOrder = v; });

    using RT = kelp::Ref<kelp::RectTransform>;
    // Builds the getter and setter for one layer's parent, so the four layers share one
    // definition. layer is captured by copy, as the lambdas are used after container has returned.
    // The getter wraps the result of uiParent in a Ref, and the setter passes the raw pointer to
    // SetContainer.
    auto container = [](UILayer layer) {
        return std::make_pair([layer](const UIManager& m) { return RT(m.uiParent(layer)); },
                              [layer](UIManager& m, RT v) { m.SetContainer(layer, v.get()); });
    };
    auto [bgGet, bgSet] = container(UILayer::Background);
    auto [defGet, defSet] = container(UILayer::Default);
    auto [popGet, popSet] = container(UILayer::Popup);
    auto [topGet, topSet] = container(UILayer::Top);
    r.add<UIManager>()
        .field("m_uiCamera", [](const UIManager& m) { return m.m_uiCamera; },
               [](UIManager& m, kelp::Ref<kelp::Camera> v) { m.m_uiCamera = std::move(v); })
        .field("m_uiRoot", [](const UIManager& m) { return m.m_uiRoot; }, [](UIManager& m, RT v) { m.m_uiRoot = std::move(v); })
        .field("m_Temp", [](const UIManager& m) { return m.m_Temp; }, [](UIManager& m, RT v) { m.m_Temp = std::move(v); })
        .field("m_background", bgGet, bgSet)
        .field("m_default", defGet, defSet)
        .field("m_popup", popGet, popSet)
        .field("m_top", topGet, topSet);

    registerEffects(r);

    registerImages(r);
    // The order of this chain matters: a new field that affects how the markup is parsed belongs
    // above text.
    r.add<TextEx>()
        .field("m_useEx", &TextEx::useEx, &TextEx::setUseEx)
        .field("m_vertOptimize", &TextEx::vertOptimize, &TextEx::setVertOptimize)
        .field("m_writeIntervalTime", &TextEx::writeIntervalTime, &TextEx::setWriteIntervalTime)
        .field("m_writeLineIntervalTime", &TextEx::writeLineIntervalTime, &TextEx::setWriteLineIntervalTime)
        .field("m_imgSize", &TextEx::imgSize, &TextEx::setImgSize)
        .field("m_languageId", &TextEx::languageId, [](TextEx& t, int32_t id) { t.SetLanguageId(id); })
        .field("m_markImg", [](const TextEx& t) { return kelp::Ref<MarkImg>(t.markImg()); },
               [](TextEx& t, kelp::Ref<MarkImg> table) { t.setMarkImg(std::move(table)); })
        .field("updateText", &TextEx::updateText, &TextEx::setUpdateText)
        .field("m_grayColor", &TextEx::grayColor, &TextEx::setGrayColor)
        // Again after the switches, as assigned: clones keep the markup and parse it.
        .field("text", &TextEx::source, &TextEx::setText);
    registerControls(r);
    r.add<SliderEx>();
    r.add<InputFieldEx>();
}

} // namespace

// The functions above are in an unnamed namespace, so other code reaches them through this call.
// It has to run before data with typed references to these classes is read, as readEntry fails on
// a class the registry does not know.
void RegisterUIComponents(kelp::ComponentRegistry& registry) { registerAll(registry); }

} // namespace Framework::UI
