// SpriteRendererEx: the companion of a sprite renderer that shows a sprite by path through the
// sprite manager (one path held at a time) and sets its alpha.
#pragma once

#include <string>

#include "engine/render/scene/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "widgets/HeldPath.h"

namespace Framework {

class SpriteRendererEx : public kelp::Behaviour {
    KELP_OBJECT(SpriteRendererEx, kelp::Behaviour)
public:
    // `setNativeSize` has no effect.
    void SetSprite(std::string res, bool setNativeSize);
    void SetAlpha(float alpha);
    const std::string& res() const noexcept { return m_path.m_res; }

    kelp::Ref<kelp::SpriteRenderer> m_spriteRenderer;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    HeldPath m_path;
};

} // namespace Framework
