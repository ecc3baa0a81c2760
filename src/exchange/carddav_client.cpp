#include "exchange/carddav_client.h"

#include <set>

#include "exchange/dav_multistatus.h"

namespace recordia {

namespace {

constexpr int kMostRedirects = 5;
constexpr std::size_t kFetchedAtOnce = 250;  // contacts a multiget asks for
constexpr int kMostSyncRounds = 1000;        // answers cut short by the server, followed up

std::string xml_escaped(std::string_view text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string with_slash(std::string url) {
  if (url.empty() || url.back() != '/') url += '/';
  return url;
}

// The path of a URL or an href, for comparing an answer's href with the URL asked for.
std::string path_of(const std::string& reference) {
  std::size_t start = 0;
  if (const std::size_t scheme = reference.find("://"); scheme != std::string::npos)
    start = reference.find('/', scheme + 3);
  if (start == std::string::npos) return "/";
  std::string path = reference.substr(start);
  if (const std::size_t query = path.find_first_of("?#"); query != std::string::npos)
    path.erase(query);
  return path;
}

bool same_collection(const std::string& a, const std::string& b) {
  return with_slash(path_of(a)) == with_slash(path_of(b));
}

std::string described(const std::string& method, const std::string& url, const HttpReply& reply) {
  if (reply.status == 0) return method + " " + url + ": " + reply.error;
  if (reply.status == 401) return url + ": the server did not accept the user name and password";
  return method + " " + url + ": the server answered " + std::to_string(reply.status);
}

const char* const kXmlHeader = "Content-Type: application/xml; charset=utf-8";

}  // namespace

std::optional<std::string> CarddavClient::find_address_book(const std::string& given,
                                                            const std::string& book_name,
                                                            CarddavFailure& failure) {
  // A PROPFIND of depth 0 (or 1), following redirects on the same server.
  auto propfind = [&](std::string url, int depth, const std::string& props,
                      std::string& at) -> std::optional<DavMultistatus> {
    for (int hop = 0; hop <= kMostRedirects; ++hop) {
      const std::string body =
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          "<D:propfind xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\"><D:prop>" +
          props + "</D:prop></D:propfind>";
      HttpReply reply =
          http_.send("PROPFIND", url, body, {kXmlHeader, "Depth: " + std::to_string(depth)});
      if (reply.status >= 300 && reply.status < 400 && !reply.location.empty()) {
        const std::string next = resolve_reference(url, reply.location);
        if (next.empty()) {
          failure.what = url + " leads to another server (" + reply.location + "); give that URL";
          return std::nullopt;
        }
        url = next;
        continue;
      }
      if (reply.status != 207) {
        failure.what = described("PROPFIND", url, reply);
        return std::nullopt;
      }
      std::optional<DavMultistatus> answer = parse_multistatus(reply.body);
      if (!answer) failure.what = url + ": the answer is not a WebDAV multistatus";
      at = url;
      return answer;
    }
    failure.what = given + ": too many redirects";
    return std::nullopt;
  };
  auto response_for = [](const DavMultistatus& answer,
                         const std::string& url) -> const DavResponse* {
    for (const DavResponse& r : answer.responses)
      if (same_collection(r.href, url)) return &r;
    return answer.responses.size() == 1 ? &answer.responses[0] : nullptr;
  };

  const std::string first_props =
      "<D:resourcetype/><D:current-user-principal/><C:addressbook-home-set/>";
  std::string at;
  std::string principal, home;
  if (std::optional<DavMultistatus> answer = propfind(given, 0, first_props, at)) {
    if (const DavResponse* r = response_for(*answer, at)) {
      if (r->address_book && book_name.empty()) return with_slash(at);
      if (!r->principal.empty()) principal = resolve_reference(at, r->principal);
      if (!r->home.empty()) home = resolve_reference(at, r->home);
    }
  }
  if (principal.empty() && home.empty()) {
    // The server's own pointer to its address books.
    const std::string well_known = url_origin(given) + "/.well-known/carddav";
    failure = {};
    std::optional<DavMultistatus> answer = propfind(well_known, 0, first_props, at);
    if (!answer) return std::nullopt;
    if (const DavResponse* r = response_for(*answer, at)) {
      if (!r->principal.empty()) principal = resolve_reference(at, r->principal);
      if (!r->home.empty()) home = resolve_reference(at, r->home);
    }
    if (principal.empty() && home.empty()) {
      failure.what = given + ": the server names no address books for this user";
      return std::nullopt;
    }
  }
  if (home.empty()) {
    std::optional<DavMultistatus> answer = propfind(principal, 0, "<C:addressbook-home-set/>", at);
    if (!answer) return std::nullopt;
    if (const DavResponse* r = response_for(*answer, at); r != nullptr && !r->home.empty())
      home = resolve_reference(at, r->home);
    if (home.empty()) {
      failure.what = principal + ": the server names no address-book home";
      return std::nullopt;
    }
  }
  std::optional<DavMultistatus> books = propfind(home, 1, "<D:resourcetype/><D:displayname/>", at);
  if (!books) return std::nullopt;
  std::vector<std::string> names;
  for (const DavResponse& r : books->responses) {
    if (!r.address_book) continue;
    const std::string url = resolve_reference(at, r.href);
    if (url.empty()) continue;
    std::string last = with_slash(path_of(url));
    last.pop_back();
    last.erase(0, last.rfind('/') + 1);
    if (book_name.empty() || r.display_name == book_name || last == book_name)
      return with_slash(url);
    names.push_back(r.display_name.empty() ? last : r.display_name);
  }
  if (book_name.empty()) {
    failure.what = home + ": the user has no address book";
  } else {
    failure.what = "no address book \"" + book_name + "\"";
    if (!names.empty()) {
      failure.what += " (there are:";
      for (const std::string& name : names) failure.what += " \"" + name + "\"";
      failure.what += ")";
    }
  }
  return std::nullopt;
}

std::optional<BookChanges> CarddavClient::changes_since(const std::string& book,
                                                        const std::string& token,
                                                        CarddavFailure& failure) {
  BookChanges changes;
  std::string from = token;
  for (int round = 0; round < kMostSyncRounds; ++round) {
    const std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<D:sync-collection xmlns:D=\"DAV:\"><D:sync-token>" +
        xml_escaped(from) +
        "</D:sync-token><D:sync-level>1</D:sync-level><D:prop><D:getetag/></D:prop>"
        "</D:sync-collection>";
    HttpReply reply = http_.send("REPORT", book, body, {kXmlHeader, "Depth: 0"});
    if (reply.status == 0 || reply.status == 401) {
      failure.what = described("REPORT", book, reply);
      return std::nullopt;
    }
    if (reply.status != 207) {
      // A token the server no longer knows: everything again, from no token.
      if (!from.empty() && round == 0 &&
          (reply.status == 403 || reply.status == 409 || reply.status == 400)) {
        from.clear();
        changes = BookChanges{};
        continue;
      }
      break;  // no sync report here: list the book
    }
    std::optional<DavMultistatus> answer = parse_multistatus(reply.body);
    if (!answer) break;
    changes.incremental = !token.empty() && !from.empty();
    bool truncated = false;
    for (const DavResponse& r : answer->responses) {
      if (same_collection(r.href, book)) {
        truncated = truncated || r.status == 507;
        continue;
      }
      if (r.status == 404) {
        changes.present.erase(r.href);
        changes.removed.push_back(r.href);
      } else if (!r.collection) {
        changes.present[r.href] = r.etag;
      }
    }
    changes.token = answer->sync_token;
    if (!truncated || answer->sync_token.empty() || answer->sync_token == from) return changes;
    from = answer->sync_token;
  }
  // The whole book with its ETags.
  const std::string body =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:resourcetype/><D:getetag/></D:prop></D:propfind>";
  HttpReply reply = http_.send("PROPFIND", book, body, {kXmlHeader, "Depth: 1"});
  if (reply.status != 207) {
    failure.what = described("PROPFIND", book, reply);
    return std::nullopt;
  }
  std::optional<DavMultistatus> answer = parse_multistatus(reply.body);
  if (!answer) {
    failure.what = book + ": the answer is not a WebDAV multistatus";
    return std::nullopt;
  }
  changes = BookChanges{};
  for (const DavResponse& r : answer->responses)
    if (!r.collection && !same_collection(r.href, book)) changes.present[r.href] = r.etag;
  return changes;
}

std::optional<std::vector<ContactVersion>> CarddavClient::fetch_contacts(
    const std::string& book, const std::vector<std::string>& hrefs, CarddavFailure& failure) {
  std::vector<ContactVersion> cards;
  bool one_by_one = false;
  for (std::size_t start = 0; start < hrefs.size() && !one_by_one; start += kFetchedAtOnce) {
    std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<C:addressbook-multiget xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
        "<D:prop><D:getetag/><C:address-data/></D:prop>";
    std::set<std::string> asked;
    for (std::size_t k = start; k < hrefs.size() && k < start + kFetchedAtOnce; ++k) {
      body += "<D:href>" + xml_escaped(hrefs[k]) + "</D:href>";
      asked.insert(hrefs[k]);
    }
    body += "</C:addressbook-multiget>";
    HttpReply reply = http_.send("REPORT", book, body, {kXmlHeader, "Depth: 1"});
    if (reply.status == 0 || reply.status == 401) {
      failure.what = described("REPORT", book, reply);
      return std::nullopt;
    }
    std::optional<DavMultistatus> answer;
    if (reply.status == 207) answer = parse_multistatus(reply.body);
    if (!answer) {
      one_by_one = start == 0;
      if (!one_by_one) {
        failure.what = described("REPORT", book, reply);
        return std::nullopt;
      }
      break;
    }
    for (const DavResponse& r : answer->responses) {
      if (r.address_data.empty() || asked.count(r.href) == 0) continue;
      cards.push_back({r.href, r.etag, r.address_data});
    }
  }
  if (!one_by_one) return cards;
  // No multiget on this server: one GET a contact.
  for (const std::string& href : hrefs) {
    const std::string url = resolve_reference(book, href);
    if (url.empty()) continue;
    HttpReply reply = http_.send("GET", url, "", {});
    if (reply.status == 404 || reply.status == 410) continue;
    if (reply.status != 200) {
      failure.what = described("GET", url, reply);
      return std::nullopt;
    }
    cards.push_back({href, reply.etag, std::move(reply.body)});
  }
  return cards;
}

CarddavClient::Outcome CarddavClient::put_contact(const std::string& book, const std::string& href,
                                                  const std::string& card,
                                                  const std::string& if_match, std::string& etag,
                                                  CarddavFailure& failure) {
  const std::string url = resolve_reference(book, href);
  if (url.empty()) {
    failure.what = href + " lies on another server";
    return Outcome::failed;
  }
  HttpReply reply =
      http_.send("PUT", url, card,
                 {"Content-Type: text/vcard; charset=utf-8",
                  if_match.empty() ? std::string("If-None-Match: *") : "If-Match: " + if_match});
  if (reply.status == 200 || reply.status == 201 || reply.status == 204) {
    etag = reply.etag;
    return Outcome::done;
  }
  if (reply.status == 412) return Outcome::precondition_failed;
  if (reply.status == 404 && !if_match.empty()) return Outcome::gone;
  failure.what = described("PUT", url, reply);
  return Outcome::failed;
}

CarddavClient::Outcome CarddavClient::delete_contact(const std::string& book,
                                                     const std::string& href,
                                                     const std::string& if_match,
                                                     CarddavFailure& failure) {
  const std::string url = resolve_reference(book, href);
  if (url.empty()) {
    failure.what = href + " lies on another server";
    return Outcome::failed;
  }
  std::vector<std::string> headers;
  if (!if_match.empty()) headers.push_back("If-Match: " + if_match);
  HttpReply reply = http_.send("DELETE", url, "", headers);
  if (reply.status == 200 || reply.status == 204) return Outcome::done;
  if (reply.status == 404 || reply.status == 410) return Outcome::gone;
  if (reply.status == 412) return Outcome::precondition_failed;
  failure.what = described("DELETE", url, reply);
  return Outcome::failed;
}

}  // namespace recordia
