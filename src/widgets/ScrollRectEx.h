// ScrollRectEx: the recycling scroll list, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/ui/controls/ScrollView.h"

namespace Framework {

class ScrollRectEx : public kelp::ScrollView {
    KELP_OBJECT(ScrollRectEx, kelp::ScrollView)
};

} // namespace Framework
