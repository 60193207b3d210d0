// RawImageEx: the raw-image widget, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/ui/RawImage.h"

namespace Framework {

class RawImageEx : public kelp::RawImage {
    KELP_OBJECT(RawImageEx, kelp::RawImage)
};

} // namespace Framework
