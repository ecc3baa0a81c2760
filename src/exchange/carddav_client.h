// The address-book server's side of a sync (CardDAV over HTTP): finding the address book
// from a server's URL, listing its contacts with their ETags (the incremental sync report
// where the server offers it, else a listing of the whole book), fetching contacts many at a
// time (the multiget report), and writing and deleting one contact on the condition that it
// is still the version known (If-Match) or that none is there yet (If-None-Match).
// The servers' XML answers are read with libxml2, without fetching anything they name.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/http_session.h"

namespace recordia {

// A failure of the server's side: what went wrong, for the user.
struct CarddavFailure {
  std::string what;
};

struct ContactVersion {
  std::string href;
  std::string etag;
  std::string card;  // the vCard text (filled by fetch_contacts)
};

// What changed in the book since a sync token (or everything, from no token).
struct BookChanges {
  bool incremental = false;                    // from a sync token: only what changed since
  std::map<std::string, std::string> present;  // href -> ETag: changed, or all with no token
  std::vector<std::string> removed;            // hrefs gone since the token
  std::string token;                           // the token of the book as it is now
};

class CarddavClient {
 public:
  explicit CarddavClient(HttpSession& http) : http_(http) {}

  // The address book of a server's URL: the URL itself when it is one, else the first book
  // (or the one whose name or last path part is book_name) of the home of the user's
  // principal, found from the URL or from /.well-known/carddav. Nothing on failure.
  std::optional<std::string> find_address_book(const std::string& url, const std::string& book_name,
                                               CarddavFailure& failure);

  // The book's contacts and their ETags: with the sync report from token when the book
  // offers it (a token the server no longer knows starts again from none), else by listing
  // the whole book. Nothing on failure.
  std::optional<BookChanges> changes_since(const std::string& book, const std::string& token,
                                           CarddavFailure& failure);

  // The cards of hrefs (fetched many at a time); a contact gone meanwhile is left out.
  std::optional<std::vector<ContactVersion>> fetch_contacts(const std::string& book,
                                                            const std::vector<std::string>& hrefs,
                                                            CarddavFailure& failure);

  enum class Outcome { done, precondition_failed, gone, failed };
  // Writes a card at href: if_match an ETag (the version known), or empty to create it only
  // when nothing is there. etag: the new ETag when the server tells it.
  Outcome put_contact(const std::string& book, const std::string& href, const std::string& card,
                      const std::string& if_match, std::string& etag, CarddavFailure& failure);
  // Deletes the contact at href when its ETag is still if_match.
  Outcome delete_contact(const std::string& book, const std::string& href,
                         const std::string& if_match, CarddavFailure& failure);

 private:
  HttpSession& http_;
};

}  // namespace recordia
