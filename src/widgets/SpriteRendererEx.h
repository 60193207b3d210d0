// SpriteRendererEx: the sprite-renderer widget. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/render/scene/SpriteRenderer.h"

namespace Framework {

class SpriteRendererEx : public kelp::SpriteRenderer {
    KELP_OBJECT(SpriteRendererEx, kelp::SpriteRenderer)
};

} // namespace Framework
