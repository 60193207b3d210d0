#include "ui/UIAdapter.h"

#include "engine/core/World.h"
#include "engine/scene/Quarl.h"
#include "engine/scene/RectTransform.h"

namespace Framework::UI {
namespace {

struct SharedTopY {
    float value = 0;
};

} // namespace

void UIAdapter::setStaticTopY(float topY) { kelp::World::current().get<SharedTopY>().value = topY; }
float UIAdapter::staticTopY() { return kelp::World::current().get<SharedTopY>().value; }

void UIAdapter::Awake() {
    const float topY = m_topY > 0 ? m_topY : staticTopY();
    m_topY = topY;
    kelp::RectTransform* rt = quarl()->rectTransform();
    if (topY <= 0 || !rt) return;
    switch (m_adapter) {
    case AdapterType::AnchoredPositionY: {
        kelp::Vector2 p = rt->anchoredPosition();
        rt->setAnchoredPosition({p.x, p.y - topY});
        break;
    }
    case AdapterType::OffsetMaxY: rt->setOffsetMax({0, -topY}); break;
    }
}

} // namespace Framework::UI
