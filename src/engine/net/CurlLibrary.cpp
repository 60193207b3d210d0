/*
 * Fills the table of curl function pointers on the first successful call; later calls return at
 * once.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace kelp {

bool CurlLibrary::Load(std::string& error) {
    if (loaded()) return true;
// Each name adds one && term, so the search stops at the first missing function; slist_free_all,
// which loaded() tests, comes last.
#define KELP_CURL_FIND(name) &&library.find(table.name, "curl_" #name)
    return SharedLibrary::LoadTable(
        "libcurl.so.4", *this,
        [](const SharedLibrary& library, CurlLibrary& table) { return true KELP_CURL_FUNCTIONS(KELP_CURL_FIND); },
        "functions web requests need (libcurl 7.66 or later)", error);
#undef KELP_CURL_FIND
}

} // namespace kelp
