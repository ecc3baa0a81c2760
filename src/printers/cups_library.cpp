#include "printers/cups_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace recordia {

namespace {

struct Loaded {
  CupsLibrary library;
  bool ok = false;
  std::string problem;
};

const Loaded& loaded() {
  static const Loaded result = [] {
    Loaded l;
    void* handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      l.problem = std::string("libcups2 is not installed: ") + (why ? why : "it cannot be loaded");
      return l;
    }
#define RECORDIA_CUPS_FIND(name)                                                \
  l.library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  if (!l.library.name) {                                                        \
    l.problem = "libcups2 has no " #name;                                       \
    return l;                                                                   \
  }
    RECORDIA_CUPS_FUNCTIONS(RECORDIA_CUPS_FIND)
#undef RECORDIA_CUPS_FIND
    l.ok = true;
    return l;
  }();
  return result;
}

}  // namespace

const CupsLibrary* load_cups_library(std::string* problem) {
  const Loaded& l = loaded();
  if (!l.ok && problem) *problem = l.problem;
  return l.ok ? &l.library : nullptr;
}

const CupsLibrary& cups() {
  const CupsLibrary* library = load_cups_library();
  if (!library) std::abort();  // a caller that did not check load_cups_library() first
  return *library;
}

}  // namespace recordia
