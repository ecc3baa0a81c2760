// A WebDAV multistatus answer (a PROPFIND or REPORT of an address-book server) read into
// plain values with libxml2: no DTD, no entities expanded, nothing fetched from the network.
// Only the properties this program asks for are kept, and only from a propstat of status 200.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace recordia {

struct DavResponse {
  std::string href;
  long status = 0;  // the response's own status (404: removed, in a sync report); 0: none
  std::string etag;
  std::string address_data;  // the vCard of a multiget
  bool collection = false, address_book = false;
  std::string display_name;
  std::string principal;     // current-user-principal's href
  std::string home;          // addressbook-home-set's first href
  bool offers_sync = false;  // supported-report-set names sync-collection
};

struct DavMultistatus {
  std::vector<DavResponse> responses;
  std::string sync_token;
};

// Reads a multistatus document; nothing when it is no such document (or libxml2 cannot be
// loaded: exchange/xml_library.h).
std::optional<DavMultistatus> parse_multistatus(std::string_view xml);

// The status code of an HTTP status line ("HTTP/1.1 404 Not Found" gives 404): three digits
// after the first blank; 0 for none.
long status_of_line(std::string_view line);

}  // namespace recordia
