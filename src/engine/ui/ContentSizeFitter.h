// ContentSizeFitter: resizes its rectangle to the minimum or preferred size of its content
// (its layout group or graphic), on each axis it is asked to.
#pragma once

#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/scene/Behaviour.h"

namespace kelp {

class RectTransform;

class ContentSizeFitter : public Behaviour {
    KELP_OBJECT(ContentSizeFitter, Behaviour)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const noexcept { return m_fit[0]; }
    void setHorizontalFit(FitMode m) { m_fit[0] = m; SetDirty(); }
    FitMode verticalFit() const noexcept { return m_fit[1]; }
    void setVerticalFit(FitMode m) { m_fit[1] = m; SetDirty(); }

    void SetDirty() { m_dirty = true; }
    bool dirty() const noexcept { return m_dirty; }
    // Applies the fit now.
    void Apply();

    // Every live instance, in creation order.
    static const std::vector<ContentSizeFitter*>& all();

protected:
    void onAttached() override;
    void onDestroyed() override;
    void OnEnable() override { SetDirty(); }

private:
    FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
    bool m_dirty = true;
};

// Names of the enumerations above, for templates and scripts.
KELP_ENUM_NAMES(ContentSizeFitter::FitMode, "ContentSizeFitter.FitMode", "Unconstrained", "MinSize", "PreferredSize");

} // namespace kelp
