// ScrollRectEx: the recycling scroll list. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/ui/controls/ScrollView.h"

namespace Framework {

class ScrollRectEx : public kelp::ScrollView {
    KELP_OBJECT(ScrollRectEx, kelp::ScrollView)
};

} // namespace Framework
