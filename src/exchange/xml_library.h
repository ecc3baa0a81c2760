// libxml2, loaded when a sync first reads a server's answer rather than when the program
// starts: the distribution keeps it a shared library (a copy inside the program is refused),
// and that library brings the shared ICU, which the program otherwise takes from its archives.
// Each function the program calls is a pointer of the function's own type, found by dlsym.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

namespace recordia {

#define RECORDIA_XML_FUNCTIONS(X) X(xmlReadMemory) X(xmlFreeDoc) X(xmlDocGetRootElement)

struct XmlLibrary {
#define RECORDIA_XML_POINTER(name) decltype(&::name) name = nullptr;
  RECORDIA_XML_FUNCTIONS(RECORDIA_XML_POINTER)
#undef RECORDIA_XML_POINTER
};

// The library, loaded on the first call; nullptr when it cannot be loaded, with why in
// *problem ("libxml2 is not installed: ...").
const XmlLibrary* load_xml_library(std::string* problem = nullptr);

}  // namespace recordia
