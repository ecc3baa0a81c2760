// A two-way sync of a data file's records with the contacts of one address book, never
// losing a change of either side:
// - a contact changed only on the server rewrites its record; a record changed only here
//   rewrites its contact on the condition that it is still the version last seen (If-Match),
//   keeping every property of the server's card that a record does not hold
//   (exchange/vcard_merge.h);
// - a contact or record new on one side is added to the other; one deleted on one side is
//   deleted on the other only when it is unchanged there, else it comes back;
// - changed on both sides is a conflict: the record keeps its own text and goes to the
//   server as a new contact, and the server's version becomes a new record of its own, so
//   both sides end up with both versions (records are never renumbered, so the record keeps
//   the number it is known by); every conflict is reported.
// What the server holds is read first; then the records are written as one step of the data
// file's history (labelled "sync with BOOK", which --undo takes back), then the sync state, then
// the server is written, the sync state being rewritten as it goes. A sync cut off at any point is
// taken up by the next: a record and a contact that hold the same thing are taken as in step
// whatever the sync state says, so nothing done before the cut is done twice or taken for a
// conflict.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "exchange/carddav_client.h"
#include "exchange/sync_state.h"

namespace recordia {

struct SyncOutcome {
  long records_added = 0;              // contacts new on the server, added here
  long records_changed = 0;            // records rewritten from the server
  long records_deleted = 0;            // records blanked (deleted on the server)
  long contacts_added = 0;             // records new here, sent to the server
  long contacts_changed = 0;           // contacts rewritten from a record
  long contacts_deleted = 0;           // contacts deleted (records deleted here)
  long contacts_left_out = 0;          // contacts with nothing a record of this layout holds
  std::vector<std::string> conflicts;  // one line each
  std::vector<std::string> notices;    // what changed on the way in (cut fields, ...)
  std::string failure;                 // empty when the sync went through
};

// Syncs data (loaded read-write, its lock held by the caller) with the address book `book`
// through client, from and into state (which names the book; written to NAME.SYN as the
// sync goes). own_country: the user's country code. progress: told now and then what has
// been done. Raises BasicError when the data file cannot be read or written.
SyncOutcome sync_with_address_book(DataFile& data, SyncState& state, CarddavClient& client,
                                   const std::string& book, const std::string& own_country,
                                   const std::function<void()>& progress = {});

// The UID of a card (its first UID line); empty when it has none.
std::string card_uid(std::string_view card);

}  // namespace recordia
