/*
 * Asks the Graphic on the same object for new vertices whenever the effect is switched on or off;
 * without one, nothing happens.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/scene/Quarl.h"
#include "engine/ui/Graphic.h"

namespace kelp {

Graphic* MeshEffect::graphic() const { return quarl() ? quarl()->GetComponent<Graphic>() : nullptr; }

void MeshEffect::OnEnable() { SetGraphicDirty(); }
void MeshEffect::OnDisable() { SetGraphicDirty(); }

void MeshEffect::SetGraphicDirty() const {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

} // namespace kelp
