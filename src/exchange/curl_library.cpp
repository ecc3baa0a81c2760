#include "exchange/curl_library.h"

#include <dlfcn.h>

namespace recordia {

namespace {

struct Loaded {
  CurlLibrary library;
  bool ok = false;
  std::string problem;
};

const Loaded& loaded() {
  static const Loaded result = [] {
    Loaded l;
    void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      l.problem = std::string("libcurl4 is not installed: ") + (why ? why : "it cannot be loaded");
      return l;
    }
#define RECORDIA_CURL_FIND(name)                                                \
  l.library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  if (!l.library.name) {                                                        \
    l.problem = "libcurl4 has no " #name;                                       \
    return l;                                                                   \
  }
    RECORDIA_CURL_FUNCTIONS(RECORDIA_CURL_FIND)
#undef RECORDIA_CURL_FIND
    if (l.library.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      l.problem = "libcurl4 could not start";
      return l;
    }
    l.ok = true;
    return l;
  }();
  return result;
}

}  // namespace

const CurlLibrary* load_curl_library(std::string* problem) {
  const Loaded& l = loaded();
  if (!l.ok && problem) *problem = l.problem;
  return l.ok ? &l.library : nullptr;
}

}  // namespace recordia
