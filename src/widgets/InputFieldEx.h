// InputFieldEx: the input-field widget. For now only the class of that name, so that templates carry it
// and window references find it by class name; its behaviour is still the engine base's.
#pragma once

#include "engine/ui/controls/InputField.h"

namespace Framework {

class InputFieldEx : public kelp::InputField {
    KELP_OBJECT(InputFieldEx, kelp::InputField)
};

} // namespace Framework
