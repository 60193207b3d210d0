// ImageEx: the image widget. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/ui/Image.h"

namespace Framework {

class ImageEx : public kelp::Image {
    KELP_OBJECT(ImageEx, kelp::Image)
};

} // namespace Framework
