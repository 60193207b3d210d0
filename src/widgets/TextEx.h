// TextEx: the text element every window uses, with the behaviour of the engine's Text and the Show
// entry point the window manager's text refresh calls; templates carry it and window references
// find it by class name.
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
