#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace kelp {

std::optional<SharedLibrary> SharedLibrary::Open(const char* fileName, std::string& error) {
    // Never unloaded: libraries with thread-local state or TLS do not survive being loaded twice.
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load ") + fileName + ": " + (why ? why : "unknown error");
        return std::nullopt;
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::address(const char* symbol) const { return dlsym(m_handle, symbol); }

} // namespace kelp
