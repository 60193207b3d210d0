// SpriteRendererEx: the sprite-renderer widget, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/render/scene/SpriteRenderer.h"

namespace Framework {

class SpriteRendererEx : public kelp::SpriteRenderer {
    KELP_OBJECT(SpriteRendererEx, kelp::SpriteRenderer)
};

} // namespace Framework
