// UISinew: a UISinewSortingOrder that, on its first frame, takes a clone of an effect template
// from the asset pool, places it at its own origin on the UI layer and sorts its renderers with
// the window. The clone stays below it; it is not handed back to the pool.
#pragma once

#include <string>

#include "ui/UIRendererSortingOrder.h"

namespace Framework::UI {

class UISinew : public UISinewSortingOrder {
    KELP_OBJECT(UISinew, UISinewSortingOrder)
public:
    std::string m_path = "res/effect/prefab/dianji.prefab";

protected:
    void Start() override;

private:
    void Place(kelp::Quarl* go);
};

} // namespace Framework::UI
