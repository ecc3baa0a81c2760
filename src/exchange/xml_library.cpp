#include "exchange/xml_library.h"

#include <dlfcn.h>

namespace recordia {

namespace {

struct Loaded {
  XmlLibrary library;
  bool ok = false;
  std::string problem;
};

const Loaded& loaded() {
  static const Loaded result = [] {
    Loaded l;
    void* handle = ::dlopen("libxml2.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      l.problem = std::string("libxml2 is not installed: ") + (why ? why : "it cannot be loaded");
      return l;
    }
#define RECORDIA_XML_FIND(name)                                                 \
  l.library.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name)); \
  if (!l.library.name) {                                                        \
    l.problem = "libxml2 has no " #name;                                        \
    return l;                                                                   \
  }
    RECORDIA_XML_FUNCTIONS(RECORDIA_XML_FIND)
#undef RECORDIA_XML_FIND
    l.ok = true;
    return l;
  }();
  return result;
}

}  // namespace

const XmlLibrary* load_xml_library(std::string* problem) {
  const Loaded& l = loaded();
  if (!l.ok && problem) *problem = l.problem;
  return l.ok ? &l.library : nullptr;
}

}  // namespace recordia
