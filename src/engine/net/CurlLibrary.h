// CurlLibrary: the libcurl functions web requests use, from the library loaded when the first
// request starts (dlopen), so a run that makes no request loads neither curl nor the thirty-odd
// libraries (TLS, HTTP/2, compression, directory services) it brings. The library stays loaded
// for the process once opened.
#pragma once

#include <curl/curl.h>

#include <string>

namespace kelp {

#define KELP_CURL_FUNCTIONS(X)                                                                                         \
    X(global_init) X(global_cleanup) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror)       \
    X(multi_init) X(multi_cleanup) X(multi_setopt) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)          \
    X(multi_info_read) X(multi_poll) X(slist_append) X(slist_free_all)

struct CurlLibrary {
#define KELP_CURL_POINTER(name) decltype(&::curl_##name) name = nullptr;
    KELP_CURL_FUNCTIONS(KELP_CURL_POINTER)
#undef KELP_CURL_POINTER

    // Opens libcurl and finds every function; false, with `error` set, when it cannot.
    bool Load(std::string& error);
    bool loaded() const noexcept { return slist_free_all != nullptr; }
};

} // namespace kelp
