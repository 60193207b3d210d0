// TextEx: the text element every window uses. For now the class of that name with its Show
// entry point (the window manager's text refresh calls Show with none), so that templates carry it
// and window references find it by class name; markup and language texts are still to come.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/Text.h"

namespace Framework {

class TextEx : public kelp::Text {
    KELP_OBJECT(TextEx, kelp::Text)
public:
    // Assigns `txt` as the text when given.
    virtual void Show(std::optional<std::string> txt) {
        if (txt) setText(std::move(*txt));
    }
};

} // namespace Framework
