// libcurl, loaded when a sync first needs it rather than when the program starts: with the
// thirty libraries it brings (TLS, HTTP/2, SSH, LDAP, Kerberos, ...) it would cost every start
// of the program far more than the rest of it. Each function the program calls is a pointer of
// the function's own type, found by dlsym.
#pragma once

#include <curl/curl.h>

#include <string>

namespace recordia {

// clang-format off
#define RECORDIA_CURL_FUNCTIONS(X) \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) \
  X(curl_easy_perform) X(curl_easy_getinfo) X(curl_easy_strerror) X(curl_slist_append) \
  X(curl_slist_free_all) X(curl_url) X(curl_url_cleanup) X(curl_url_set) X(curl_url_get) \
  X(curl_free)
// clang-format on

struct CurlLibrary {
#define RECORDIA_CURL_POINTER(name) decltype(&::name) name = nullptr;
  RECORDIA_CURL_FUNCTIONS(RECORDIA_CURL_POINTER)
#undef RECORDIA_CURL_POINTER
};

// The library, loaded (and curl_global_init called) on the first call; nullptr when it
// cannot be loaded, with why in *problem ("libcurl4 is not installed: ...").
const CurlLibrary* load_curl_library(std::string* problem = nullptr);

}  // namespace recordia
