#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

namespace kelp {

bool CurlLibrary::Load(std::string& error) {
    if (loaded()) return true;
    // Never unloaded: TLS libraries do not support being loaded a second time in a process.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        const char* why = dlerror();
        error = std::string("cannot load libcurl: ") + (why ? why : "unknown error");
        return false;
    }
    CurlLibrary found;
    bool complete = true;
#define KELP_CURL_FIND(name)                                                                                           \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, "curl_" #name));                                \
    complete = complete && found.name;
    KELP_CURL_FUNCTIONS(KELP_CURL_FIND)
#undef KELP_CURL_FIND
    if (!complete) {
        error = "cannot load libcurl: the library lacks functions web requests need (libcurl 7.66 or later)";
        return false;
    }
    *this = found;
    return true;
}

} // namespace kelp
