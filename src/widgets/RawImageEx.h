// RawImageEx: the raw-image widget. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/ui/RawImage.h"

namespace Framework {

class RawImageEx : public kelp::RawImage {
    KELP_OBJECT(RawImageEx, kelp::RawImage)
};

} // namespace Framework
