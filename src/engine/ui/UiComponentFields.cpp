/*
 * Tells the component registry which named fields the UI, event and scene components have and how
 * each is read and written. RegisterUiComponentFields runs five groups; a group opens a class with
 * add and chains field or member calls on the wrapper it returns. A field goes through a getter
 * and a setter, so the class's own code runs, while a member reaches a public data member
 * directly. The FieldCodec specializations turn enumerations and polygon points into JSON and
 * back, and report unusable input as a FieldError. Nothing is kept here between calls; the result
 * lives in the registry passed in.
 */
#include "engine/ui/UiComponentFields.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/graphics/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/ParticleSystemRenderer.h"
#include "engine/render/scene/PolygonCollider.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LogViewer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/UIRaycaster.h"

namespace kelp {

using json = nlohmann::json;

// An enumeration: one of its member names, or its number.
template <class E>
    requires requires { EnumNames<E>::names; }
// The constraint picks this codec for any type that has an EnumNames table, so a new enumeration
// needs only its table to be usable as a field.
struct FieldCodec<E> {
    // Only a JSON integer or a string can fill v. A boolean, null, an array, an object or a number
    // written as 1.0, which the JSON library holds as a float, matches neither branch and leaves
    // it empty.
    static E read(const json& j, FieldContext&) {
        std::optional<E> v;
        if (j.is_number_integer()) v = enumFromNumber<E>(j.get<long long>());
        else if (j.is_string()) v = enumFromName<E>(j.get<std::string>());
        // Reached both for the wrong kind of value and for a number or name the conversion
        // refused. The kind is tested again because get<std::string> throws its own error on
        // anything but a string; other values are quoted as their JSON text.
        if (!v) throw FieldError(enumError<E>(j.is_string() ? j.get<std::string>() : j.dump()));
        return *v;
    }
    // Writes the name, using the value as an index into the table. The names must therefore stand
    // in the order of the enumerators, counted from 0 without gaps.
    static json write(E v, FieldContext&) { return EnumNames<E>::names[static_cast<size_t>(v)]; }
};

namespace {

// Polygon points: [[x, y], ...].
struct Points {
    // Kept in the order of the JSON array. Wrapping the vector gives the point list a type of its
    // own, so its codec does not claim every std::vector<Vector2>.
    std::vector<Vector2> v;
};

} // namespace

// A template can only be specialized in a namespace that encloses it, so the unnamed namespace is
// closed before this and opened again after it.
template <>
struct FieldCodec<Points> {
    // An empty array is valid and gives no points; [[0, 0], [2, 0], [1, 1]] gives three, in that
    // order. If the Vector2 codec throws on an element, the exception passes through and no
    // partial list is returned.
    static Points read(const json& j, FieldContext& c) {
        if (!j.is_array()) throw FieldError("expected an array of [x, y] points");
        Points p;
        for (const json& e : j) p.v.push_back(FieldCodec<Vector2>::read(e, c));
        return p;
    }
    static json write(const Points& p, FieldContext& c) {
        // Starts as an explicit array: a default json is null, so an empty list would be written
        // as null, which read refuses.
        json a = json::array();
        for (Vector2 v : p.v) a.push_back(FieldCodec<Vector2>::write(v, c));
        return a;
    }
};

namespace {

// The builder of one class, with data members as fields too.
template <class T>
class Fields {
public:
    // The builder is taken by value, so the wrapper that add returns does not refer to a
    // temporary.
    explicit Fields(ComponentRegistry::Builder<T> b) : m_b(b) {}
    // Accepts member function pointers and lambdas alike. Returning the wrapper rather than the
    // builder is what lets member follow field in one chain.
    template <class G, class S>
    Fields& field(std::string name, G getter, S setter) {
        m_b.field(std::move(name), getter, setter);
        return *this;
    }
    // V is deduced from the pointer, so the field's type follows the declaration in the class. The
    // lambdas capture m by value because it is gone when this call returns. The setter is a plain
    // assignment and runs no code of the component; a data member whose change must trigger work
    // needs field with a real setter.
    template <class V>
    Fields& member(std::string name, V T::*m) {
        m_b.field(std::move(name), [m](const T& t) { return t.*m; }, [m](T& t, V v) { t.*m = std::move(v); });
        return *this;
    }

private:
    // Belongs to the one class T; each add call makes a new one.
    ComponentRegistry::Builder<T> m_b;
};

// The class is registered by r.add itself, so a call whose result is dropped, such as the one for
// Button, still registers it, only without fields of its own. Passing false for create is used for
// bases such as Graphic and LayoutGroup, and for LogViewer.
template <class T>
Fields<T> add(ComponentRegistry& r, bool create = true) {
    return Fields<T>(r.add<T>(create));
}

// Rectangles as [x, y, width, height].
Vector4 toVector(Rect r) { return {r.x, r.y, r.width, r.height}; }
// The inverse of toVector: z carries the width and w the height, so [10, 20, 300, 40] is a box 300
// wide and 40 high at (10, 20).
Rect toRect(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

// One colour of a Selectable's ColorBlock.
template <Color ColorBlock::*M>
auto tint() {
    // M is a template argument, so neither lambda captures anything and one function serves all
    // five colours of the block.
    return std::make_pair([](const Selectable& s) { return s.colors().*M; },
                          [](Selectable& s, Color c) {
                              // setColors takes a whole block, so the current one is copied, one
                              // colour is replaced and the copy is stored. Starting from a fresh
                              // ColorBlock would reset the other colours and the multiplier.
                              ColorBlock b = s.colors();
                              b.*M = c;
                              s.setColors(b);
                          });
}

// Fields shared by all graphics are listed once, under Graphic and MaskableGraphic. That is why
// the list of Text, for example, has neither color nor maskable.
void registerGraphics(ComponentRegistry& r) {
    add<Graphic>(r, false)
        .field("color", &Graphic::color, &Graphic::setColor)
        .field("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget)
        .field("material", &Graphic::material, &Graphic::setMaterial);
    add<MaskableGraphic>(r, false).field("maskable", &MaskableGraphic::maskable, &MaskableGraphic::setMaskable);
    add<Image>(r)
        .field("sprite", &Image::sprite, &Image::setSprite)
        .field("type", &Image::imageType, &Image::setImageType)
        .field("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
        .field("fillCenter", &Image::fillCenter, &Image::setFillCenter)
        .field("fillMethod", &Image::fillMethod, &Image::setFillMethod)
        .field("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .field("fillOrigin", &Image::fillOrigin, &Image::setFillOrigin);
    // The rectangle travels as a Vector4, so uvRect needs the two conversions around its
    // accessors.
    add<RawImage>(r)
        .field("texture", &RawImage::texture, &RawImage::setTexture)
        .field("uvRect", [](const RawImage& i) { return toVector(i.uvRect()); },
               [](RawImage& i, Vector4 v) { i.setUvRect(toRect(v)); });
    // The text stands last, so a pass over the fields in this order has the font, size and
    // overflow settings in place before the string is set. A dead font reads as null here, just
    // like no font, and not as the default font drawn in its place.
    add<Text>(r)
        .field("font", &Text::font, &Text::setFont)
        .field("fontSize", &Text::fontSize, &Text::setFontSize)
        .field("fontStyle", &Text::fontStyle, &Text::setFontStyle)
        .field("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
        .field("alignment", &Text::alignment, &Text::setAlignment)
        .field("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow)
        .field("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow)
        .field("supportRichText", &Text::supportRichText, &Text::setSupportRichText)
        .field("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::setResizeTextForBestFit)
        .field("resizeTextMinSize", &Text::resizeTextMinSize, &Text::setResizeTextMinSize)
        .field("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::setResizeTextMaxSize)
        .field("text", &Text::text, &Text::setText);
    add<RectMask>(r);
    add<Mask>(r).field("showMaskGraphic", &Mask::showMaskGraphic, &Mask::setShowMaskGraphic);
    add<MeshEffect>(r, false);
    add<Gradient>(r)
        .field("direction", &Gradient::direction, &Gradient::setDirection)
        .field("color1", &Gradient::color1, &Gradient::setColor1)
        .field("color2", &Gradient::color2, &Gradient::setColor2);
}

// The sorting layer is a field by name, and its lambda fixes the parameter as a string whatever
// setSortingLayerName itself accepts.
void registerCanvas(ComponentRegistry& r) {
    add<Canvas>(r)
        .field("renderMode", &Canvas::renderMode, &Canvas::setRenderMode)
        .field("worldCamera", &Canvas::worldCamera, &Canvas::setWorldCamera)
        .field("planeDistance", &Canvas::planeDistance, &Canvas::setPlaneDistance)
        .field("overrideSorting", &Canvas::overrideSorting, &Canvas::setOverrideSorting)
        .field("sortingOrder", &Canvas::sortingOrder, &Canvas::setSortingOrder)
        .field("sortingLayerName", &Canvas::sortingLayerName,
               [](Canvas& c, const std::string& name) { c.setSortingLayerName(name); })
        .field("pixelPerfect", &Canvas::pixelPerfect, &Canvas::setPixelPerfect)
        .field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit, &Canvas::setReferencePixelsPerUnit);
    // These are plain data members, so writing one notifies nobody; the new value counts from the
    // next time the scaler reads it.
    add<CanvasScaler>(r)
        .member("uiScaleMode", &CanvasScaler::uiScaleMode)
        .member("scaleFactor", &CanvasScaler::scaleFactor)
        .member("referenceResolution", &CanvasScaler::referenceResolution)
        .member("screenMatchMode", &CanvasScaler::screenMatchMode)
        .member("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .member("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    // Registered without fields of its own, as EventTrigger is below: the component can be named,
    // but this list gives it nothing to set.
    add<UIRaycaster>(r);
    add<EventSystem>(r)
        .field("pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::setPixelDragThreshold)
        .field("sendNavigationEvents", &EventSystem::sendNavigationEvents, &EventSystem::setSendNavigationEvents);
    add<EventTrigger>(r);
    // The viewer builds its own panel on waking and is made by LogViewer::instance() only.
    add<LogViewer>(r, false);
}

void registerLayout(ComponentRegistry& r) {
    add<LayoutGroup>(r, false)
        .field("padding",
               [](const LayoutGroup& g) {
                   // The order is left, right, top, bottom, unlike the x, y, width, height of the
                   // rectangles: [10, 10, 5, 0] pads both sides by 10 and the top by 5. A float
                   // holds whole numbers exactly only up to 16777216, so a larger padding may read
                   // back rounded.
                   RectOffset p = g.padding();
                   return Vector4{float(p.left), float(p.right), float(p.top), float(p.bottom)};
               },
               [](LayoutGroup& g, Vector4 v) {
                   // Clamped before the conversion: a float outside the int range has no int value.
                   auto whole = [](float f) { return f != f ? 0 : int(std::clamp(double(f), double(INT_MIN), double(INT_MAX))); };
                   // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. NaN is the one
                   // value that differs from itself and becomes 0, since clamp would pass it on.
                   // 1e20 ends at INT_MAX; the bounds are doubles because a float would round
                   // INT_MAX up to 2147483648, which no longer fits an int.
                   g.setPadding({whole(v.x), whole(v.y), whole(v.z), whole(v.w)});
               })
        .field("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::setChildAlignment);
    using HV = HorizontalOrVerticalLayoutGroup;
    // The members shared by the horizontal and vertical groups must be listed on this base. The
    // type of a pointer to an inherited member names the base class, so it would not match the
    // parameter of member for a derived class.
    add<HV>(r, false)
        .member("spacing", &HV::spacing)
        .member("childControlWidth", &HV::childControlWidth)
        .member("childControlHeight", &HV::childControlHeight)
        .member("childForceExpandWidth", &HV::childForceExpandWidth)
        .member("childForceExpandHeight", &HV::childForceExpandHeight);
    add<HorizontalLayoutGroup>(r);
    add<VerticalLayoutGroup>(r);
    // The grid has a spacing member of its own, separate from the one registered for the
    // horizontal and vertical groups.
    add<GridLayoutGroup>(r)
        .member("cellSize", &GridLayoutGroup::cellSize)
        .member("spacing", &GridLayoutGroup::spacing)
        .member("constraint", &GridLayoutGroup::constraint)
        .member("constraintCount", &GridLayoutGroup::constraintCount);
    add<LayoutElement>(r)
        .member("ignoreLayout", &LayoutElement::ignoreLayout)
        .member("minWidth", &LayoutElement::minWidth)
        .member("minHeight", &LayoutElement::minHeight)
        .member("preferredWidth", &LayoutElement::preferredWidth)
        .member("preferredHeight", &LayoutElement::preferredHeight)
        .member("flexibleWidth", &LayoutElement::flexibleWidth)
        .member("flexibleHeight", &LayoutElement::flexibleHeight);
    add<ContentSizeFitter>(r)
        .field("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::setHorizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::setVerticalFit);
}

void registerControls(ComponentRegistry& r) {
    // field takes the getter and the setter as two arguments, so each pair is unpacked into two
    // names first.
    auto [normalGet, normalSet] = tint<&ColorBlock::normalColor>();
    auto [highlightedGet, highlightedSet] = tint<&ColorBlock::highlightedColor>();
    auto [pressedGet, pressedSet] = tint<&ColorBlock::pressedColor>();
    auto [selectedGet, selectedSet] = tint<&ColorBlock::selectedColor>();
    auto [disabledGet, disabledSet] = tint<&ColorBlock::disabledColor>();
    add<Selectable>(r)
        .field("transition", &Selectable::transition, &Selectable::setTransition)
        .field("normalColor", normalGet, normalSet)
        .field("highlightedColor", highlightedGet, highlightedSet)
        .field("pressedColor", pressedGet, pressedSet)
        .field("selectedColor", selectedGet, selectedSet)
        .field("disabledColor", disabledGet, disabledSet)
        .field("colorMultiplier", [](const Selectable& s) { return s.colors().colorMultiplier; },
               [](Selectable& s, float m) {
                   // The same copy, change and store as in tint, written out because tint accepts
                   // only members of type Color.
                   ColorBlock b = s.colors();
                   b.colorMultiplier = m;
                   s.setColors(b);
               })
        .field("targetGraphic", &Selectable::targetGraphic, &Selectable::setTargetGraphic)
        .field("interactable", &Selectable::interactable, &Selectable::setInteractable);
    add<Button>(r);
    add<ToggleGroup>(r).field("allowSwitchOff", &ToggleGroup::allowSwitchOff, &ToggleGroup::setAllowSwitchOff);
    // The state stands after graphic and group, so in this order both references are in place
    // before isOn is set.
    add<Toggle>(r)
        .field("graphic", &Toggle::graphic, &Toggle::setGraphic)
        .field("group", &Toggle::group, &Toggle::setGroup)
        .field("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    // The value comes last: applied in this order, a value of 50 meets the new range of 0 to 100
    // and not the one the slider had before.
    add<Slider>(r)
        .field("minValue", &Slider::minValue, &Slider::setMinValue)
        .field("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .field("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .field("direction", &Slider::direction, &Slider::setDirection)
        .field("fillRect", &Slider::fillRect, &Slider::setFillRect)
        .field("handleRect", &Slider::handleRect, &Slider::setHandleRect)
        .field("value", &Slider::value, &Slider::SetValueWithoutNotify);
    // setContentType and setCharacterLimit both filter the text the field already holds. With text
    // listed after them, a pass in this order filters the new string under its final rules instead
    // of cutting it afterwards.
    add<InputField>(r)
        .field("textComponent", &InputField::textComponent, &InputField::setTextComponent)
        .field("placeholder", &InputField::placeholder, &InputField::setPlaceholder)
        .field("contentType", &InputField::contentType, &InputField::setContentType)
        .field("characterLimit", &InputField::characterLimit, &InputField::setCharacterLimit)
        .field("readOnly", &InputField::readOnly, &InputField::setReadOnly)
        .field("text", &InputField::text, &InputField::SetTextWithoutNotify);
    add<ScrollView>(r)
        .field("content", &ScrollView::content, &ScrollView::setContent)
        .field("viewport", &ScrollView::viewport, &ScrollView::setViewport)
        .field("horizontal", &ScrollView::horizontal, &ScrollView::setHorizontal)
        .field("vertical", &ScrollView::vertical, &ScrollView::setVertical)
        .field("movementType", &ScrollView::movementType, &ScrollView::setMovementType)
        .field("elasticity", &ScrollView::elasticity, &ScrollView::setElasticity)
        .field("inertia", &ScrollView::inertia, &ScrollView::setInertia)
        .field("decelerationRate", &ScrollView::decelerationRate, &ScrollView::setDecelerationRate)
        .field("scrollSensitivity", &ScrollView::scrollSensitivity, &ScrollView::setScrollSensitivity);
}

void registerScene(ComponentRegistry& r) {
    add<Camera>(r)
        .field("orthographic", &Camera::orthographic, &Camera::setOrthographic)
        .field("orthographicSize", &Camera::orthographicSize, &Camera::setOrthographicSize)
        .field("fieldOfView", &Camera::fieldOfView, &Camera::setFieldOfView)
        .member("nearClipPlane", &Camera::nearClipPlane)
        .member("farClipPlane", &Camera::farClipPlane)
        .member("depth", &Camera::depth)
        .member("cullingMask", &Camera::cullingMask)
        .member("clearFlags", &Camera::clearFlags)
        .member("backgroundColor", &Camera::backgroundColor)
        .field("rect", [](const Camera& c) { return toVector(c.rect()); }, [](Camera& c, Vector4 v) { c.setRect(toRect(v)); });
    // The material field is bound to the sharedMaterial accessors, not to ones of its own name.
    add<Renderer>(r, false)
        .field("sortingLayerName", &Renderer::sortingLayerName,
               [](Renderer& x, const std::string& name) { x.setSortingLayerName(name); })
        .field("sortingOrder", &Renderer::sortingOrder, &Renderer::setSortingOrder)
        .field("material", &Renderer::sharedMaterial, &Renderer::setSharedMaterial);
    add<SpriteRenderer>(r)
        .field("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite)
        .member("color", &SpriteRenderer::color)
        .member("flipX", &SpriteRenderer::flipX)
        .member("flipY", &SpriteRenderer::flipY);
    add<ParticleSystem>(r)
        .member("startLifetime", &ParticleSystem::startLifetime)
        .member("startSpeed", &ParticleSystem::startSpeed)
        .member("startSize", &ParticleSystem::startSize)
        .member("startColor", &ParticleSystem::startColor)
        .member("emissionRate", &ParticleSystem::emissionRate)
        .member("maxParticles", &ParticleSystem::maxParticles)
        .member("loop", &ParticleSystem::loop)
        .member("playOnAwake", &ParticleSystem::playOnAwake)
        .member("duration", &ParticleSystem::duration);
    add<ParticleSystemRenderer>(r);
    // Reading copies the points into the wrapper, so the caller never holds a reference into the
    // collider. The setter receives its own copy and can move the vector out of it, replacing the
    // whole outline at once.
    add<PolygonCollider>(r)
        .field("points", [](const PolygonCollider& c) { return Points{c.points}; },
               [](PolygonCollider& c, Points p) { c.points = std::move(p.v); })
        .member("offset", &PolygonCollider::offset);
}

} // namespace

// Within the groups a base is added ahead of the classes deriving from it, as Selectable is before
// Button and the shared layout base before VerticalLayoutGroup. A new component belongs in the
// group of its kind, after its base.
void RegisterUiComponentFields(ComponentRegistry& registry) {
    registerGraphics(registry);
    registerCanvas(registry);
    registerLayout(registry);
    registerControls(registry);
    registerScene(registry);
}

} // namespace kelp
