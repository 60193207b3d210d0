#include "engine/net/CurlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace kelp {

bool CurlLibrary::Load(std::string& error) {
    if (loaded()) return true;
    std::optional<SharedLibrary> library = SharedLibrary::Open("libcurl.so.4", error);
    if (!library) return false;
    CurlLibrary found;
    bool complete = true;
#define KELP_CURL_FIND(name) complete = library->find(found.name, "curl_" #name) && complete;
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
