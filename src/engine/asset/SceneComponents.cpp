// Fields of the scene's own components, registered with the component registry.
#include "engine/asset/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace kelp {

// These names are the keys TemplateBuilder looks for in a component's "fields" object. Renaming
// one makes existing documents lose that value, with a warning about an unknown field.
void RegisterSceneComponents(ComponentRegistry& r) {
    r.add<Transform>(false)
        .field("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .field("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
        .field("localScale", &Transform::localScale, &Transform::setLocalScale);
    // The builder goes through the registered fields, not the document's keys, so the order of
    // these calls is what settles overlapping values: a document with both sizeDelta and offsetMax
    // should end with the edge offsetMax gives, wherever the two stand in the JSON.
    r.add<RectTransform>(false)
        .field("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .field("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .field("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .field("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        // Set after the fields above, which they are derived from.
        .field("anchoredPosition3D", &RectTransform::anchoredPosition3D, &RectTransform::setAnchoredPosition3D)
        .field("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
        .field("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax);
    r.add<Behaviour>(false).field("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
}

} // namespace kelp
