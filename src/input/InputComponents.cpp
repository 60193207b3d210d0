#include "input/InputComponents.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "input/GestureProcessorMono.h"
#include "input/MouseClick.h"

namespace {

// A data member of MouseClick as a field.
template <class V>
void member(kelp::ComponentRegistry::Builder<MouseClick>& b, const char* name, V MouseClick::*m) {
    b.field(name, [m](const MouseClick& c) { return c.*m; }, [m](MouseClick& c, V v) { c.*m = std::move(v); });
}

} // namespace

void RegisterInputComponents(kelp::ComponentRegistry& r) {
    using G = GestureProcessorMono;
    r.add<G>()
        .field("UIObstacle", &G::UIObstacle, &G::setUIObstacle)
        .field("allowTag", &G::allowTag, &G::setAllowTag)
        .field("forbiddenTag", &G::forbiddenTag, &G::setForbiddenTag);
    auto click = r.add<MouseClick>();
    click.field("m_canvasRoot", &MouseClick::canvasRoot, &MouseClick::setCanvasRoot)
        .field("m_camera", &MouseClick::camera, &MouseClick::setCamera);
    member(click, "m_clickName", &MouseClick::m_clickName);
    member(click, "m_openDrag", &MouseClick::m_openDrag);
    member(click, "m_dragName", &MouseClick::m_dragName);
    member(click, "m_dragStartDistance", &MouseClick::m_dragStartDistance);
    member(click, "m_dragDeltaDistance", &MouseClick::m_dragDeltaDistance);
}
