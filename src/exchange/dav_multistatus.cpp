#include "exchange/dav_multistatus.h"

#include <climits>
#include <memory>

#include "exchange/xml_library.h"

namespace recordia {

namespace {

constexpr std::string_view kDav = "DAV:";
constexpr std::string_view kCarddav = "urn:ietf:params:xml:ns:carddav";

bool is(const xmlNode* node, std::string_view ns, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && node->ns != nullptr && node->ns->href != nullptr &&
         ns == reinterpret_cast<const char*>(node->ns->href) &&
         name == reinterpret_cast<const char*>(node->name);
}

// The text of an element: its text and CDATA children joined (the properties read here hold
// text only; an entity reference, which is never expanded, gives nothing).
std::string text_of(const xmlNode* node) {
  std::string text;
  for (const xmlNode* c = node->children; c != nullptr; c = c->next)
    if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content != nullptr)
      text += reinterpret_cast<const char*>(c->content);
  return text;
}

std::string trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

const xmlNode* child(const xmlNode* node, std::string_view ns, std::string_view name) {
  for (const xmlNode* c = node->children; c != nullptr; c = c->next)
    if (is(c, ns, name)) return c;
  return nullptr;
}

std::string href_in(const xmlNode* node) {
  const xmlNode* href = child(node, kDav, "href");
  return href == nullptr ? std::string() : trimmed(text_of(href));
}

bool names_sync_report(const xmlNode* set) {
  for (const xmlNode* supported = set->children; supported != nullptr;
       supported = supported->next) {
    if (!is(supported, kDav, "supported-report")) continue;
    const xmlNode* report = child(supported, kDav, "report");
    if (report != nullptr && child(report, kDav, "sync-collection") != nullptr) return true;
  }
  return false;
}

void take_properties(const xmlNode* prop, DavResponse& response) {
  for (const xmlNode* p = prop->children; p != nullptr; p = p->next) {
    if (is(p, kDav, "getetag")) {
      response.etag = trimmed(text_of(p));
    } else if (is(p, kCarddav, "address-data")) {
      response.address_data = text_of(p);
    } else if (is(p, kDav, "resourcetype")) {
      response.collection = child(p, kDav, "collection") != nullptr;
      response.address_book = child(p, kCarddav, "addressbook") != nullptr;
    } else if (is(p, kDav, "displayname")) {
      response.display_name = trimmed(text_of(p));
    } else if (is(p, kDav, "current-user-principal")) {
      response.principal = href_in(p);
    } else if (is(p, kCarddav, "addressbook-home-set")) {
      response.home = href_in(p);
    } else if (is(p, kDav, "supported-report-set")) {
      response.offers_sync = names_sync_report(p);
    }
  }
}

}  // namespace

long status_of_line(std::string_view line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos) return 0;
  // Three digits, and no more.
  long status = 0;
  std::size_t i = blank + 1;
  for (; i < line.size() && i < blank + 4 && line[i] >= '0' && line[i] <= '9'; ++i)
    status = status * 10 + (line[i] - '0');
  const bool more = i < line.size() && line[i] >= '0' && line[i] <= '9';
  return i == blank + 4 && !more ? status : 0;
}

std::optional<DavMultistatus> parse_multistatus(std::string_view xml) {
  if (xml.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const XmlLibrary* lib = load_xml_library();
  if (lib == nullptr) return std::nullopt;
  // No network, no entities substituted, no DTD loaded: the server's text is only read.
  std::unique_ptr<xmlDoc, decltype(lib->xmlFreeDoc)> doc(
      lib->xmlReadMemory(
          xml.data(), static_cast<int>(xml.size()), "answer.xml", nullptr,
          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE),
      lib->xmlFreeDoc);
  if (!doc) return std::nullopt;
  const xmlNode* root = lib->xmlDocGetRootElement(doc.get());
  if (root == nullptr || !is(root, kDav, "multistatus")) return std::nullopt;
  DavMultistatus out;
  for (const xmlNode* node = root->children; node != nullptr; node = node->next) {
    if (is(node, kDav, "sync-token")) {
      out.sync_token = trimmed(text_of(node));
      continue;
    }
    if (!is(node, kDav, "response")) continue;
    DavResponse response;
    response.href = href_in(node);
    if (const xmlNode* status = child(node, kDav, "status"))
      response.status = status_of_line(trimmed(text_of(status)));
    for (const xmlNode* propstat = node->children; propstat != nullptr; propstat = propstat->next) {
      if (!is(propstat, kDav, "propstat")) continue;
      const xmlNode* status = child(propstat, kDav, "status");
      if (status == nullptr || status_of_line(trimmed(text_of(status))) != 200) continue;
      if (const xmlNode* prop = child(propstat, kDav, "prop")) take_properties(prop, response);
    }
    out.responses.push_back(std::move(response));
  }
  return out;
}

}  // namespace recordia
