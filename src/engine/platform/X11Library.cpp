/*
 * Fills the Xlib pointer table from libX11.so.6 by expanding the function list into one && chain,
 * which stops at the first missing name.
 */
#include "engine/core/SharedLibrary.h"

#include "engine/platform/X11Library.h"

namespace kelp {

bool X11Library::Load(std::string& error) {
#define KELP_X11_FIND(name) &&library.find(table.name, #name)
    return SharedLibrary::LoadTable(
        "libX11.so.6", *this,
        [](const SharedLibrary& library, X11Library& table) { return true KELP_X11_FUNCTIONS(KELP_X11_FIND); },
        "functions the window needs", error);
#undef KELP_X11_FIND
}

} // namespace kelp
