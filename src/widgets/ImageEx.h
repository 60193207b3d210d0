// ImageEx: the image widget, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/ui/Image.h"

namespace Framework {

class ImageEx : public kelp::Image {
    KELP_OBJECT(ImageEx, kelp::Image)
};

} // namespace Framework
