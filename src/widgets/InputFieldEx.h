// InputFieldEx: the input-field widget, with the behaviour of its engine base; templates carry it and
// window references find it by class name.
#pragma once

#include "engine/ui/controls/InputField.h"

namespace Framework {

class InputFieldEx : public kelp::InputField {
    KELP_OBJECT(InputFieldEx, kelp::InputField)
};

} // namespace Framework
