#include "engine/core/SharedLibrary.h"

#include "engine/platform/X11Library.h"

namespace kelp {

bool X11Library::Load(std::string& error) {
    std::optional<SharedLibrary> library = SharedLibrary::Open("libX11.so.6", error);
    if (!library) return false;
    X11Library found;
    bool complete = true;
#define KELP_X11_FIND(name) complete = library->find(found.name, #name) && complete;
    KELP_X11_FUNCTIONS(KELP_X11_FIND)
#undef KELP_X11_FIND
    if (!complete) {
        error = "cannot load libX11.so.6: the library lacks functions the window needs";
        return false;
    }
    *this = found;
    return true;
}

} // namespace kelp
